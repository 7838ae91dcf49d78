#include "screen_maker.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "fatal_error.h"
#include "game.h"
#include "round_log.h"
#include "session.h"
#include "terminal_taking.h"
#include "terminal.h"
#include "terminal_state.h"

int run_screen_maker(MakerSession& maker, LookChoice look, Preferences preferences, const TerminalTaking& take) {
  // The board's view wants a session of the setting; nothing is played in
  // it, and nothing recorded through it.
  RoundLog no_log("");
  SessionStart start;
  start.settings = maker.settings();
  std::optional<Session> session;
  std::optional<Game> game;
  try {
    session.emplace(no_log, start);
    take([&] { game.emplace(*session, look, preferences); });
    if (std::atexit(Terminal::end) != 0) {
      Terminal::end();
      return 1;
    }
    while (game->play_maker_round(maker) && game->ask_play_again()) {
    }
  } catch (const FatalError& error) {
    Terminal::end();
    maker.flush();
    std::fprintf(stderr, "%skolorwright: %s\n", maker.farewell().c_str(), error.what());
    return 1;
  }
  Terminal::end();
  maker.flush();
  std::fputs(maker.farewell().c_str(), stderr);
  return 0;
}
