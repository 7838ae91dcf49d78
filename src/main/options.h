#pragma once

#include <optional>
#include <string>

#include "daily_day.h"
#include "game_id.h"

#include "look.h"
#include "preferences.h"
#include "settings.h"
#include "share.h"

// What the command line asks for.
struct CommandLine {
  enum class Outcome { play, usage_error, help, version, statistics, history, saved };
  Outcome outcome = Outcome::play;
  Settings settings;
  LookChoice look;
  // Given on the command line, not left at the default.
  bool code_length_given = false;
  bool guesses_given = false;
  // --hard and --no-hard, the later one of them.
  bool hard_given = false;
  bool no_hard_given = false;
  // --colors, --no-repeats or --blanks (or their negations), and each
  bool variant_given = false;
  bool colours_given = false;
  bool repeats_given = false;
  bool blanks_given = false;
  // --game: the rounds of a game ID; --daily: the code of the day, and
  // with a day before today, that day's.
  std::optional<GameId> game;
  bool daily = false;
  std::optional<CalendarDay> daily_day;
  bool share_only = false;
  // The share blocks' marks as symbols or in words.
  ShareForm share_form = ShareForm::marks;
  bool copy = false;
  // Line by line, with no screen.
  bool plain = false;
  // The player makes the code and the solver breaks it.
  bool maker = false;
  // The rounds of a match of two players; 0 for none.
  int versus = 0;
  // A guided lesson's round first.
  bool learn = false;
  // --stats --reset, and --yes for its question.
  bool reset = false;
  bool yes = false;
  // --saved, and with --discard the round to give up.
  std::optional<GameId> discard;
  // --history: empty for the list, else the round's number or game ID.
  std::string history;
  Preferences preferences;
  // A problem getopt does not report itself, for the caller to print.
  std::string message;
};

// Reads the options and clamps the values. A help request or an option
// error is reported in the result, after getopt's own diagnostic; the caller
// prints the usage line or the help and decides how to end.
// What the settings file chose comes in as the base, and any option given
// here overrides it.
CommandLine parse_command_line(int argc, char** argv, const CommandLine& base = CommandLine{});

void print_usage();
// The full help, on standard output, with the keys of the variant's colours.
void print_help(const Variant& variant = {});
void print_version();

// Reads the pegs' and the turns' number as atoi does (white space, a sign,
// the digits up to any other character; 0 where there are none), but
// saturated at the limits of int, which clamping then takes in.
int read_leading_number(const char* text);
// Reads the number of an option of the variants or the match: digits, after
// white space and a sign at most, and nothing after them; saturated like the
// pegs'. Nothing for any other text.
std::optional<int> read_option_value(const char* text);
