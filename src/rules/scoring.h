#pragma once

#include <vector>

#include "pegs.h"

// One marker per position of the guess, sorted from exact down to none.
MarkerList score_guess(const std::vector<int>& code, const Guess& guess);

// True when every marker is exact, and for an empty list.
bool all_exact(MarkerList markers);
