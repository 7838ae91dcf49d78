#include "screen_session.h"
#include "translation.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "clipboard.h"
#include "fatal_error.h"
#include "game.h"
#include "match.h"
#include "match_prompts.h"
#include "session_play.h"
#include "sentences.h"
#include "terminal_taking.h"
#include "terminal.h"
#include "terminal_state.h"

namespace {

// The rounds of one player on the screen, as the engine asks for them.
class ScreenRounds final : public RoundsView {
 public:
  explicit ScreenRounds(Game& game) : game_(game) {}

  OfferAnswer ask_to_resume(const std::string& offer) override {
    return game_.ask_to_resume(offer) ? OfferAnswer::resume : OfferAnswer::decline;
  }
  RoundEnd play_round() override {
    game_.play_round();
    if (game_.wants_lesson()) {
      return RoundEnd::lesson;
    }
    return !game_.leaving() ? RoundEnd::over : game_.saving() ? RoundEnd::save : RoundEnd::give_up;
  }
  bool ask_play_again(bool won) override { return game_.announce_result(won); }
  void tell(const std::string& notice) override { game_.tell(notice); }
  void offer_lesson() override { game_.offer_lesson(); }

 private:
  Game& game_;
};

// A match on the screen: the prompts in the input window, the rounds on
// the usual board.
class ScreenMatch final : public MatchView {
 public:
  explicit ScreenMatch(Game& game) : game_(game), prompts_(game.screen(), [this] { game_.repaint(); }) {}

  std::string ask_name(int player) override {
    return prompts_.ask_name(fill(tr("Player {1}'s name (Enter for none): "), {std::to_string(player + 1)}));
  }
  bool ask_hints(const std::string& name) override {
    return prompts_.ask_yes(fill(tr("{1}, hints in this match? (y/[N]) "), {name}));
  }
  void hints_agreed(bool /*agreed*/) override {}
  std::optional<Code> ask_code(const std::string& maker, const std::string& breaker) override {
    return prompts_.ask_secret(maker, breaker);
  }
  void round_begins(const Match& /*match*/) override {}
  RoundEnd play_round() override {
    game_.play_round();
    return game_.leaving() ? RoundEnd::give_up : RoundEnd::over;
  }
  void round_ended(const Match& match, bool broken) override {
    game_.pause_on_verdict(broken);
    if (!match.over()) {
      prompts_.wait_for_key(fill(tr("{1} makes the next code. Any key goes on "), {match.name(match.maker())}));
    }
  }
  void tell(const std::string& notice) override { game_.tell(notice); }

 private:
  Game& game_;
  MatchPrompts prompts_;
};

void tell_opening_notices(Game& game, const Session& session) {
  for (const std::string& notice : session.opening_notices()) {
    game.tell(notice);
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
constexpr const char* plain_hint = N_(" (--plain plays line by line, without a screen)");

// The terminal first, then the rounds still waiting, then why.
int ended_by(Session& session, const FatalError& error) {
  Terminal::end();
  session.flush();
  const bool unusable = dynamic_cast<const UnusableTerminal*>(&error) != nullptr;
  say_last_words(session, std::string(error.what()) + (unusable ? tr(plain_hint) : ""));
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
    // What the start found, printed before the screen was taken, is in
    // sight on it too.
    tell_opening_notices(*game, session);
    ScreenRounds view(*game);
    play_rounds(session, view);
  } catch (const FatalError& error) {
    // A terminal that ended or failed after a guess is a hang-up: the
    // engine kept the round in play saved.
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
    std::fputs(tr("kolorwright: the results could not be put on the clipboard: there is no terminal\n"), stderr);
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
    tell_opening_notices(*game, session);
    ScreenMatch view(*game);
    match.emplace(play_match(session, view, rounds));
  } catch (const FatalError& error) {
    return ended_by(session, error);
  }
  session.flush();
  Terminal::end();
  say_last_words(session, "");
  session.results(game->unicode(), [](const std::string& piece) { std::fputs(piece.c_str(), stdout); });
  if (match && match->over()) {
    std::fputs(("\n" + match->totals() + "\n").c_str(), stdout);
  }
  // The two players' record, this match's rounds in it.
  if (match && match->round() > 1) {
    const std::string record = session.match_record(*match);
    std::fputs(record.empty() ? "" : (record + "\n").c_str(), stdout);
  }
  std::fflush(stdout);
  return 0;
}
