#pragma once

#include <string>

#include "round.h"

// A round as it can be shared without giving it away: the label (a game ID
// or the date) with the pegs, won or lost with the turns taken of those
// allowed, whether it was helped or practice, then one line a turn with its
// marks alone, exact ones first. Never the code or a guess.
std::string share_block(const Round& round, const std::string& label, bool unicode, bool practice = false);
