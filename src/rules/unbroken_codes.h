#pragma once

#include <optional>
#include <vector>

#include "guess_cost.h"
#include "solver.h"

// Codes that no play breaks within the turns left: proofs that a guess
// leaves some, and how many at best, where working it out costs little.

// The fewest codes of a set that no play breaks within turns of one or
// two, with a guess that leaves no more (one of the set's codes where one
// of them does); nothing for more turns, or where counting them would cost
// too much. work: the scores made, added to.
struct Fewest {
  int lost;
  int guess;  // by its index among the solver's codes; -1 for none
};
std::optional<Fewest> fewest_lost(const Solver& solver, const std::vector<int>& codes, int turns, long long& work);

// Where a guess split the codes into these parts (its win aside): a proof
// that the turns after it cannot break them all, with how many at best
// where counted; nothing where no proof is at hand.
std::optional<GuessCost> proven_unbreakable(const Solver& solver, const std::vector<std::vector<int>>& parts,
                                           int turns_after);
