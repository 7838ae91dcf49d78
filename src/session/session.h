#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fatal_error.h"
#include "hint.h"
#include "round.h"
#include "round_log.h"
#include "secret_code.h"
#include "session_start.h"
#include "setting_statistics.h"
#include "settings.h"
#include "solver.h"

// What playing a turn came to. Once the round is over it has been
// recorded, before any view shows its code, and this says how that went.
struct TurnReport {
  enum class Notice { none, figures, replay, waiting };

  const Turn* turn = nullptr;
  bool over = false;
  Notice notice = Notice::none;
  // With Notice::figures: the setting's figures as the log holds them now,
  // practice ones for a second daily game.
  SettingStatistics figures;
  bool practice = false;
};

// The life of every round of a session, from the options to the last share
// block, with no terminal in it: it draws each code (the day's too), plays
// the guesses it is given, records each round before its code is shown,
// keeps the line of a round left midway ready for a signal to write, tells
// replays and practice, and hands back the figures, the analysis and the
// share blocks. The views turn keys or lines into its calls and its values
// into cells or sentences.
class Session {
 public:
  // Raises FatalError for a setting the game cannot play.
  Session(RoundLog& log, const SessionStart& start);
  // Rounds drawn from the code given, which must have the setting's length.
  Session(RoundLog& log, const SessionStart& start, SecretCode code);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const Settings& settings() const { return settings_; }
  // Said before the first round, on standard error: a second daily game of
  // a date is practice. Empty for nothing to say.
  const std::string& opening_notice() const { return opening_notice_; }

  // Draws the next round's code; nothing is played yet.
  const Round& begin_round();
  // The round in play, or the last one played.
  const Round& round() const { return round_; }
  // The code the board reveals: the round's, or the one given before any.
  const Code& code() const { return secret_.pegs(); }
  // What names the round in play: its game ID, or the day's date (and
  // "practice"); "Hard mode" first where guesses must fit every turn.
  std::vector<std::string> round_label() const;

  // Plays a guess in the round in play.
  TurnReport play(const Guess& guess);
  // A hint for the round in play, which then counts as assisted.
  Hint hint();
  // The player leaves the round in play: once a guess was taken it counts
  // as played and not won, as it would after a signal.
  void leave();

  // The turns the solver needs for the last round's code, within the turns
  // allowed or one more where it needs more.
  int solver_turns();
  const Solver& solver();
  const std::vector<Round>& played() const { return played_; }

  // The analysis of each round played (unless only the share blocks are
  // wanted), then the share blocks, as the end prints them.
  std::string results(bool unicode);
  // The share blocks alone, for a clipboard.
  std::string share_blocks(bool unicode) const;
  bool wants_copy() const { return copy_; }
  // Writes what the log still holds; then the farewell says what is left.
  void flush();
  std::string farewell() const;

 private:
  // The share block's label and practice flag of the round at that index.
  std::string label_of(std::size_t index) const;
  bool practice_of(std::size_t index) const;
  std::string mode_of_round() const;
  std::string date_of_round(const std::string& mode) const;
  // The line a signal writes should the round in play be left now.
  void prepare_if_left();
  // Appends the round; says whether it was a replay, and the figures.
  TurnReport record(Round& round);

  RoundLog& log_;
  Settings settings_;
  SecretCode secret_;
  // Codes drawn at random are never replays: no player chose their ID.
  bool drawn_at_random_ = true;
  bool share_only_ = false;
  bool copy_ = false;
  // For the code of the day: its date, and whether it was played already.
  std::string daily_date_;
  bool daily_practice_ = false;
  std::string opening_notice_;
  Round round_;
  bool in_play_ = false;
  std::vector<Round> played_;
  // A round waited to be written: the end says whether it is written now.
  bool waited_ = false;
  std::optional<Solver> solver_;
};
