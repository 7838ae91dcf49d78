#pragma once

#include <string>
#include <vector>

#include "pegs.h"
#include "translation.h"
#include "settings.h"

// The words of the help, which the screen's overlay, the line mode and
// --help each lay out as their room allows, but never word differently.
namespace help_words {
// TRANSLATORS: the help's lines are 54 columns wide; the marks' words
// follow "red X: " on a line of their own.
inline const char* exact_mark() { return tr("a right color in the right place"); }
inline const char* colour_only_mark() { return tr("a right color in a wrong place"); }
inline const char* counts_once() { return tr("A peg of the code or the guess counts only once"); }
inline const char* hint() {
  return tr("how many codes are still possible, and a guess to try; the round then counts as assisted");
}
// The key l's list.
inline const char* possible_list() {
  return tr("the codes still possible, listed once there are 20 or fewer; the round then counts as assisted");
}
inline const char* hard() { return tr("a guess must fit the marks of every turn"); }
inline const char* blanks() { return tr("a hole of the code may be empty"); }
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
