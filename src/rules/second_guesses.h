#pragma once

#include <vector>

#include "solver.h"

// At four pegs, the second guess for each answer to the opening guess, as
// the thorough solver chooses it; nothing for an answer with no table entry.
// The table is made by bench/second_guess_table, and checked by a test.
const Code* second_guess_after_opening(const Marks& marks);
