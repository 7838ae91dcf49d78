#pragma once

#include <vector>

#include "pegs.h"
#include "settings.h"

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
