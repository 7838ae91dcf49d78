#pragma once

#include <array>
#include <optional>
#include <vector>

#include "pegs.h"
#include "solver.h"

// A guess of a strategy tree: the marks that lead to it from its parent's
// guess, and the guess itself. Positions of one or two codes have no node:
// the first code that fits is as good a guess as any there.
struct StrategyNode {
  int parent;  // -1 for the first guess
  int exact;
  int colour_only;
  std::array<PegColor, 4> guess;
};

// At four pegs and six colours: the strategy with the least total turns
// over all 1,296 codes among those that never need more than five. Made by
// bench/optimal_strategy, and checked by a test.
const std::vector<StrategyNode>& optimal_strategy();

// The strategy's guess after the clues, while they follow its lines.
std::optional<Code> strategy_guess(const std::vector<StrategyNode>& nodes, const std::vector<Clue>& clues);
