#pragma once

#include <vector>

#include "colours.h"
#include "pegs.h"
#include "terminal.h"

// The colour pairs the board draws with, named by what they draw.
namespace colour_pairs {
// A peg draws with the pair of its own number.
constexpr int of_peg(PegColor peg) { return peg.number(); }
// Red, as the red peg is.
inline constexpr int exact_mark = of_peg(colours[0].peg);
inline constexpr int colour_only_mark = of_peg(last_peg) + 1;

// Every pair with its colours, each on the terminal's own background; in
// the light theme white and yellow, which a light background washes out,
// on black. The colour-blind palette falls back to the usual colours where
// the terminal has too few.
std::vector<PairColours> table(bool light, bool colour_blind);
// Whether a pair has a ground of its own, which blanks must not take.
bool has_ground(int pair, bool light);
}  // namespace colour_pairs
