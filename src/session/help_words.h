#pragma once

#include <string>
#include <vector>

#include "pegs.h"
#include "settings.h"

// The words of the help, which the screen's overlay, the line mode and
// --help each lay out as their room allows, but never word differently.
namespace help_words {
inline constexpr const char* exact_mark = "a right color in the right place";
inline constexpr const char* colour_only_mark = "a right color in a wrong place";
inline constexpr const char* counts_once = "A peg of the code or the guess counts only once";
inline constexpr const char* hint = "how many codes are still possible, and a guess to try; the round then counts as assisted";
// The key l's list.
inline constexpr const char* possible_list =
    "the codes still possible, listed once there are 20 or fewer; the round then counts as assisted";
inline constexpr const char* hard = "a guess must fit the marks of every turn";
inline constexpr const char* blanks = "a hole of the code may be empty";
// The setting in play: "4 pegs, 10 turns, 6 colors, repeats allowed".
std::string setting_now(const Settings& settings);
}  // namespace help_words

// A worked example of the marking rule, as the help shows it.
struct WorkedExample {
  Code code;
  Guess guess;
  int exact;
  int colour_only;
};

// Two for the setting, each with the code's length, only colours in play
// and a code the variant allows; both have a colour twice in the guess,
// the rule players misread most often.
std::vector<WorkedExample> worked_examples(const Settings& settings);
