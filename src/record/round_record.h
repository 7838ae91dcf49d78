#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log_word.h"
#include "civil_date.h"
#include "peg_letters.h"
#include "pegs.h"
#include "settings.h"

// The first line of the round log: the format's name and version.
inline constexpr std::string_view log_format = "kolorwright rounds";
inline constexpr int log_version = 1;
// Every mode a line may name: a closed field.
inline constexpr std::string_view round_modes[] = {"normal", "hard", "daily", "daily-practice", "maker", "versus",
                                                   "lesson", "daily-archive"};

// One finished round, as the log keeps it.
struct RoundRecord {
  std::int64_t time = 0;  // seconds since the epoch
  Settings settings;
  std::string mode = "normal";  // rounds of another mode are a setting of their own
  bool won = false;
  bool abandoned = false;  // left before it was over: played, not won
  int turns_used = 0;
  Code code;
  std::vector<Guess> guesses;
  bool assisted = false;
  std::string date;  // the local date, as 2026-12-18
  std::string id;    // the round's game ID
  // Drawn at random, not chosen by its ID: never a replay, whatever the ID.
  bool drawn = false;
  // Its ID was played before when it was written: said for the listing,
  // which reads the newest first. The figures judge from the order of the
  // lines, whatever this says.
  bool replay = false;
  // A match's round: the names of the player who made the code and of the
  // one who broke it, as given (made visible, and written free of the
  // line's separators), and the match it belongs to, as its token and its
  // number of rounds.
  std::string maker_name;
  std::string breaker_name;
  std::string match;
  int match_rounds = 0;
  // The other side of the board: whether the player's marks were right
  // all through, where the code was told or found.
  std::optional<bool> marks_right;
};

// What the statistics need of a line, read without building the guesses.
struct RoundSummary {
  std::int64_t time = 0;
  Settings settings;
  std::string_view mode;
  bool won = false;
  bool abandoned = false;
  int turns_used = 0;
  bool assisted = false;
  std::string_view date;
  long long day = 0;  // the date as a day number; 0 where it is missing or malformed
  std::string_view id;  // the round's game ID, where the line has one
  bool drawn = false;  // drawn at random; lines without the field may be replays
  bool replay = false;  // a replay as it was written; earlier versions never say
  // A match's round: the names as the line writes them (log_word_text
  // reads them), its match's token and rounds; empty, and 0, for others.
  std::string_view maker_name;
  std::string_view breaker_name;
  std::string_view match;
  int match_rounds = 0;
  bool marks_checked = false;  // the other side of the board: the marks checked
  bool marks_right = false;    // and right all through
  // The code's and the guesses' letters as the line holds them, checked.
  std::string_view code_letters;
  std::string_view guess_letters;
};

// One line, ending in a newline: the time in UTC, then key=value fields
// (pegs, turns, mode, result, used, assisted, code, guesses). Pegs are
// written by their initials and a skipped one as '-'.
std::string format_record(const RoundRecord& record);

// A line without its newline; nothing for one that does not parse. Fields
// this version does not know are passed over; a field it knows given twice
// makes the line damaged, since the game never writes one so and no single
// reading of it would be the line's.
std::optional<RoundSummary> parse_record(std::string_view line);

// A line read whole, its code and guesses too, for a look back at the
// round; nothing for one that does not parse.
std::optional<RoundRecord> parse_whole_record(std::string_view line);

// The version a first line names, or nothing when it is no header.
std::optional<int> parse_header(std::string_view line);

std::string format_header();
