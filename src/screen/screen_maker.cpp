/*
 * Plays maker rounds until one returns false or another is declined, then gives the terminal back,
 * flushes and prints the farewell.
 */
#include "screen_maker.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "fatal_error.h"
#include "maker_board.h"
#include "screen.h"
#include "terminal_taking.h"
#include "terminal.h"
#include "terminal_state.h"

int run_screen_maker(MakerSession& maker, LookChoice look, Preferences preferences, const TerminalTaking& take) {
  Screen screen(maker.settings(), look, preferences);
  try {
    take([&] { screen.setup(); });
    // Registered once setup has succeeded, so a later exit() also restores the terminal.
    if (std::atexit(Terminal::end) != 0) {
      Terminal::end();
      return 1;
    }
    MakerBoard board(screen, maker);
    while (board.play_round() && board.ask_play_again()) {
    }
  } catch (const FatalError& error) {
    // Curses mode ends first, so the message lands on the ordinary screen.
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
