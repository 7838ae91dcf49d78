#pragma once

#include <cstddef>

#include "pegs.h"
#include "round.h"
#include "solver.h"

// What the hint tells: how many codes still fit every turn, and a guess to
// try with the turns that are left.
struct Hint {
  std::size_t possible = 0;
  Guess guess;
};

Hint hint_for(const Round& round, const Solver& solver);
