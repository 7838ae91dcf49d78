#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fatal_error.h"
#include "game_id.h"
#include "hint.h"
#include "lesson.h"
#include "match.h"
#include "packed_round.h"
#include "possible_codes.h"
#include "round.h"
#include "round_analyses.h"
#include "round_log.h"
#include "saved_rounds.h"
#include "secret_code.h"
#include "session_start.h"
#include "setting_statistics.h"
#include "settings.h"
#include "solver.h"

// What playing a turn came to. Once the round is over it has been
// recorded, before any view shows its code, and this says how that went.
struct TurnReport {
  // waiting: another copy kept the log busy; unwritten: the log's place or
  // the system refused the round, which no waiting mends.
  enum class Notice { none, figures, replay, waiting, unwritten };

  const Turn* turn = nullptr;
  bool over = false;
  Notice notice = Notice::none;
  // With Notice::figures: the setting's figures as the log holds them now,
  // practice ones for a second daily game.
  SettingStatistics figures;
  bool practice = false;
  // The figures of past days' codes, played later.
  bool archive = false;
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

  // The setting, with the hard mode of the round in play: a round resumed
  // keeps its own.
  const Settings& settings() const { return settings_; }
  // Said before the first round, on standard error, a line each: a second
  // daily game of a date is practice, a saved round goes on or stays
  // saved, a saved file cannot be used.
  const std::vector<std::string>& opening_notices() const { return opening_notices_; }
  // Where a notice raised from now on goes, at once: a view's while it
  // plays. Without one, it waits among the opening notices.
  void on_notice(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
  // Handed what a signal's way out would say each time a guess, a hint or
  // a round's end changes it.
  void on_farewell(std::function<void(const std::string&)> keep) {
    keep_farewell_ = std::move(keep);
    farewell_handed_.reset();
  }

  // A round of the setting saved for later, which the player may take up
  // before a new one is drawn; nothing when there is none to offer.
  const std::optional<SavedRound>& saved_offer() const { return offer_; }
  // Yes: the next round is the saved one, as it was. No: it counts as
  // left, played and not won.
  void answer_offer(bool resume);

  // Draws the next round's code, or takes up the saved round; nothing new
  // is played yet.
  const Round& begin_round();
  // The round in play, or the last one played.
  const Round& round() const { return round_; }
  // The code the board reveals: the round's, or the one given before any.
  const Code& code() const { return round_.code().empty() ? secret_.pegs() : round_.code(); }
  // What names the round in play: its game ID, or the day's date (and
  // "practice"); "Hard mode" first where guesses must fit every turn.
  std::vector<std::string> round_label() const;

  // The next round plays this code, which a player made: it has no game
  // ID, is never saved, and counts in the mode given. The panel shows the
  // label given for it.
  void set_next_code(const Code& code, const std::string& mode, std::vector<std::string> label);
  // The next round is the match's round in play, of the code its maker
  // made: recorded with both names, where both were given, and the match,
  // and labelled with the seats, the score and the two players' record so
  // far.
  void set_next_match_round(const Match& match, const Code& code);
  // The record of the match's two players as the log holds it now, in a
  // sentence; empty where a player gave no name.
  std::string match_record(const Match& match);
  // Hints off, as in a match where the players did not both agree.
  void allow_hints(bool allowed) { hints_allowed_ = allowed; }
  bool hints_allowed() const { return hints_allowed_; }

  // The lesson: --learn starts with it, and the very first start on a
  // machine offers it once.
  bool learn_first() const { return lesson_start_ == SessionStart::Lesson::learn; }
  // True once where this start may offer it and nothing in the game's data
  // folder shows a start before: no log, no saved round, no offer made. The
  // offer is remembered there as made from then on.
  bool offer_lesson();
  // The next round is the lesson's, in its own mode, with no game ID; a
  // round drawn and not yet played gives way to it.
  void begin_lesson();
  // The words of the last lesson begun, and whether the round in play (or
  // the last one) is a lesson's.
  const Lesson& lesson() const { return *lesson_; }
  bool lesson_round() const;
  // Whether leaving the round in play may keep it for later: once a turn
  // is taken, and never a lesson's, which is never saved.
  bool round_savable() const;

  // A round played before, to look back at: it is the round() the views
  // draw, over and never recorded again.
  void look_back(const Round& round, const std::string& mode, const std::string& date);

  // Plays a guess in the round in play.
  TurnReport play(const Guess& guess);
  // A hint for the round in play, which then counts as assisted.
  Hint hint();
  // The codes still possible in the round in play, listed where they are
  // few (as many as the view has room for, up to the most listed); like a
  // hint, the round then counts as assisted.
  PossibleCodes possible_codes(std::size_t listed_up_to = PossibleCodes::most_listed);
  // The player gives the round in play up: once a guess was taken it
  // counts as played and not won.
  void leave();
  // The round in play stays saved for a later start, as after a signal or
  // a terminal gone; where it could not be saved it counts as left.
  void suspend();
  // Gives up the saved round its game ID names, which the session took up
  // at its start: recorded as left, its file gone. False where there was
  // none to take up.
  bool give_up_saved();

  // The turns the solver needs for the last round's code, within the turns
  // allowed or one more where it needs more.
  int solver_turns();
  const Solver& solver();
  std::size_t played_count() const { return played_.size(); }

  // The analysis of each round played (unless only the share blocks are
  // wanted), then the share blocks, as the end prints them: a piece at a
  // time, since a long session's would be a large text.
  void results(bool unicode, const std::function<void(const std::string&)>& write);
  // Works out the analysis of the rounds played since it was last asked,
  // while the player reads a verdict, so that the end prints at once.
  void analyse_played();
  // The share blocks alone, for a clipboard; or a block at a time.
  std::string share_blocks(bool unicode) const;
  void share_blocks(bool unicode, const std::function<void(const std::string&)>& write) const;
  bool wants_copy() const { return copy_; }
  // Writes what the log still holds; then the farewell says what is left.
  void flush();
  std::string farewell() const;

 private:
  // What a signal's way out says now: the log as the last round's end found
  // it, and whether the round in play is saved. It waits for no reading.
  std::string signal_farewell() const;
  // The game ID a round was drawn by.
  static GameId id_of(const Round& round);
  // How a round counts: its mode and date as the log has them.
  // Where a round's code came from: a game ID or the day chose it, it was
  // drawn at random (never a replay), or a player made it (no game ID).
  enum class Origin : std::uint8_t { chosen, drawn, made };
  static Origin origin_of(bool drawn) { return drawn ? Origin::drawn : Origin::chosen; }
  struct Tag {
    std::string mode;
    std::string date;
    Origin origin = Origin::chosen;

    bool drawn() const { return origin != Origin::chosen; }
    bool named() const { return origin != Origin::made; }
  };
  // The file that keeps the first start's offer from being made again.
  std::string lesson_offered_path() const;
  // A notice for the player: told at once where a view listens.
  void raise(const std::string& notice);
  // The farewell a signal would print, to whoever keeps it.
  void farewell_changed() const;
  // Finds the saved rounds of the setting; what the start does with them.
  void look_for_saved(const SessionStart& start);
  // The saved round as it stood, or nothing for one that cannot be.
  std::optional<Round> rebuilt(const SavedRound& saved) const;
  // Keeps the round in play on disk, or, where it cannot be, the line a
  // signal writes.
  void save();
  // What the farewell says of saving.
  std::string saved_farewell() const;
  // The round in play is over or given up: its file and claim go.
  void forget_saved();
  // The share block's label and practice flag of the round at that index.
  std::string label_of(std::size_t index) const;
  bool practice_of(std::size_t index) const;
  // How a round drawn now counts.
  Tag tag_of_new_round() const;
  // The line a signal writes should the round in play be left now.
  void prepare_if_left();
  // The names and match of a match's round, on its line.
  void with_seats(RoundRecord& line) const;
  // Appends the round; says whether it was a replay, and the figures.
  TurnReport record(Round& round, const Tag& tag);

  RoundLog& log_;
  Settings settings_;
  SecretCode secret_;
  // Codes drawn at random are never replays: no player chose their ID.
  bool drawn_at_random_ = true;
  bool share_only_ = false;
  bool copy_ = false;
  ShareForm share_form_ = ShareForm::marks;
  // For the code of the day: its date, and whether it was played already.
  std::string daily_date_;
  bool daily_practice_ = false;
  // The code of a past day, played later.
  bool archive_ = false;
  std::vector<std::string> opening_notices_;
  std::function<void(const std::string&)> tell_;
  std::function<void(const std::string&)> keep_farewell_;
  // What was last handed to keep_farewell_, nothing before the first.
  mutable std::optional<std::string> farewell_handed_;
  Round round_;
  Tag tag_;
  bool in_play_ = false;
  // The log's length as the round in play began: a line of its ID after
  // this is another copy's, played while this one was.
  long long round_log_start_ = 0;
  // A played round's tag in a few bytes: a session keeps one a round.
  struct PlayedTag {
    explicit PlayedTag(const Tag& tag);
    Tag tag() const;

    std::array<char, 10> date{};
    std::uint8_t date_size = 0;
    std::uint8_t mode = 0;  // in round_modes, as every tag's mode is
    Origin origin = Origin::chosen;
  };
  void keep_played();
  std::deque<PackedRound> played_;
  std::deque<PlayedTag> played_tags_;
  // For the rounds of past days' codes (a session's first only): the day
  // each was played.
  std::vector<std::pair<std::size_t, std::string>> played_on_;
  // The session's own hard mode, for rounds after one resumed.
  bool hard_ = false;
  SavedRounds saved_;
  RoundClaim claim_;
  std::optional<SavedRound> offer_;
  // The next round is this saved one.
  std::optional<SavedRound> resuming_;
  // The round in play's last turn is on disk.
  bool saved_now_ = false;
  // A round of the session was left saved, or could not be saved.
  bool left_saved_ = false;
  std::string save_problem_;
  std::optional<Code> next_code_;
  std::string next_mode_;
  std::vector<std::string> label_;
  std::vector<std::string> next_label_;
  // The names and match of the next round, and of the round in play.
  struct MatchSeats {
    std::string maker;
    std::string breaker;
    std::string match;
    int rounds = 0;
  };
  MatchSeats next_seats_;
  MatchSeats seats_;
  // The match of the next round and of the round in play, as it stood at
  // the round's start: the label's score then counts the round as it ends.
  std::optional<Match> next_match_;
  std::optional<Match> match_;
  bool hints_allowed_ = true;
  // The log's part of the farewell when a round was last recorded.
  std::string log_farewell_;
  // A round waited to be written: the end says whether it is written now.
  bool waited_ = false;
  std::optional<Solver> solver_;
  RoundAnalyses analyses_;
  SessionStart::Lesson lesson_start_ = SessionStart::Lesson::none;
  bool lesson_offer_asked_ = false;
  std::optional<Lesson> lesson_;
};
