#pragma once

#include <cstddef>
#include <vector>

#include "solver.h"

// Where the guess stands among the solver's codes; -1 for none, as a guess
// outside the variant.
int index_among(const Solver& solver, const Guess& guess);

// What a guess cost, estimated from the sizes of the parts it splits the
// candidates into, against a good guess: the one that does best so among
// every code where every_code (a setting of few codes), else the solver's
// own choice, or in a setting of very many codes where the candidates are
// few, the best of them. The guess measured against goes to choice.
double estimated_cost(const Solver& solver, bool every_code, const std::vector<int>& candidates,
                      const std::vector<Clue>& clues, const Guess& guess, int turns_left, int& choice);

namespace estimate {
// Codes few enough for the estimate to try only them as guesses, in a
// setting of more than many.
inline constexpr std::size_t few_codes = 1024;
inline constexpr std::size_t many_codes = 100000;
}  // namespace estimate
