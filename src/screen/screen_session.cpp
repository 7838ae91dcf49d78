#include "screen_session.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "clipboard.h"
#include "fatal_error.h"
#include "game.h"
#include "match.h"
#include "statistics.h"
#include "sentences.h"
#include "terminal_taking.h"
#include "terminal.h"
#include "terminal_state.h"

namespace {

void play_rounds(Game& game, Session& session) {
  if (session.saved_offer()) {
    session.answer_offer(game.ask_to_resume(
        sentences::saved_round(session.settings(), static_cast<int>(session.saved_offer()->guesses.size()))));
  }
  if (session.learn_first()) {
    session.begin_lesson();
  } else if (session.offer_lesson()) {
    game.offer_lesson();
  }
  bool again = true;
  while (again) {
    const bool won = game.play_round();
    if (game.wants_lesson()) {
      session.begin_lesson();
      continue;
    }
    if (game.leaving()) {
      if (game.saving()) {
        session.suspend();
      } else {
        session.leave();
      }
      break;
    }
    // The farewell a signal prints says what the log could not do so far.
    set_farewell(session.farewell());
    again = game.announce_result(won);
  }
}

// After curses mode, so that the lines stay readable: what the log could
// not do, then the error that ended the game, if any.
void say_last_words(const Session& session, const std::string& error) {
  const std::string last_words = session.farewell() + (error.empty() ? "" : "kolorwright: " + error + "\n");
  set_farewell("");
  std::fputs(last_words.c_str(), stderr);
  std::fflush(stderr);
}

// Where the screen cannot be had, the game can still be played.
constexpr const char* plain_hint = " (--plain plays line by line, without a screen)";

// The terminal first, then the rounds still waiting, then why.
int ended_by(Session& session, const FatalError& error) {
  Terminal::end();
  session.flush();
  const bool unusable = dynamic_cast<const UnusableTerminal*>(&error) != nullptr;
  say_last_words(session, std::string(error.what()) + (unusable ? plain_hint : ""));
  return 1;
}

}  // namespace

int run_session(Session& session, LookChoice look, Preferences preferences, const TerminalTaking& take) {
  std::optional<Game> game;
  try {
    // Curses mode starts inside the construction.
    take([&] { game.emplace(session, look, preferences); });
    if (std::atexit(Terminal::end) != 0) {
      Terminal::end();
      std::fputs("atexit registration failed\n", stderr);
      std::fflush(stderr);
      return 1;
    }
    play_rounds(*game, session);
  } catch (const FatalError& error) {
    // A terminal that ended or failed after a guess is a hang-up: the round
    // in play stays saved.
    session.suspend();
    return ended_by(session, error);
  }
  session.flush();
  Terminal::end();
  say_last_words(session, "");
  // Only a game ended on purpose gets here: an interrupt prints nothing.
  const bool unicode = game->unicode();
  session.results(unicode, [](const std::string& piece) { std::fputs(piece.c_str(), stdout); });
  std::fflush(stdout);
  const std::string shared = session.share_blocks(unicode);
  if (session.wants_copy() && !shared.empty() && !copy_to_clipboard(shared)) {
    std::fputs("kolorwright: the results could not be put on the clipboard: there is no terminal\n", stderr);
  }
  return 0;
}

int run_screen_match(Session& session, int rounds, LookChoice look, Preferences preferences,
                     const TerminalTaking& take) {
  std::optional<Game> game;
  std::optional<Match> match;
  try {
    take([&] { game.emplace(session, look, preferences); });
    if (std::atexit(Terminal::end) != 0) {
      Terminal::end();
      return 1;
    }
    const std::string first = game->ask_name("Player 1's name (Enter for none): ");
    const std::string second = game->ask_name("Player 2's name (Enter for none): ");
    match.emplace(rounds, first, second);
    // Both must want them.
    const bool hints = game->ask_yes(match->name(0) + ", hints in this match? (y/[N]) ") &&
                       game->ask_yes(match->name(1) + ", hints in this match? (y/[N]) ");
    session.allow_hints(hints);
    while (!match->over()) {
      const std::optional<Code> code = game->ask_secret(match->name(match->maker()), match->name(match->breaker()));
      if (!code) {
        break;
      }
      session.set_next_code(*code, versus_mode, match->panel_lines());
      const bool won = game->play_round();
      if (game->leaving()) {
        session.leave();
        break;
      }
      match->end_round(static_cast<int>(session.round().turns().size()), won);
      set_farewell(session.farewell());
      game->pause_on_verdict(won);
      if (!match->over()) {
        game->wait_for_key(match->name(match->maker()) + " makes the next code. Any key goes on ");
      }
    }
  } catch (const FatalError& error) {
    session.leave();
    return ended_by(session, error);
  }
  session.flush();
  Terminal::end();
  say_last_words(session, "");
  session.results(game->unicode(), [](const std::string& piece) { std::fputs(piece.c_str(), stdout); });
  if (match && match->over()) {
    std::fputs(("\n" + match->totals() + "\n").c_str(), stdout);
  }
  std::fflush(stdout);
  return 0;
}
