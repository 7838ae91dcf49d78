#pragma once

#include <array>
#include <optional>
#include <vector>

#include "pegs.h"
#include "settings.h"
#include "solver.h"

// A guess of a strategy tree: the marks that lead to it from its parent's
// guess, and the guess itself. Positions of one or two codes have no node:
// the first code that fits is as good a guess as any there.
struct StrategyNode {
  int parent;  // -1 for the first guess
  int exact;
  int colour_only;
  std::array<PegColor, Settings::max_code_length> guess;  // as many pegs as the code has
};

// At four pegs and six colours: the strategy with the least total turns
// over all 1,296 codes among those that never need more than five. Made by
// bench/optimal_strategy, and checked by a test.
const std::vector<StrategyNode>& optimal_strategy();

// For each kind of first guess (one colour four times, three and one, two
// pairs, a pair and two, four colours), with perfect play after it within
// five turns in all: the least total turns over all 1,296 codes, and over
// the codes of each of its answers, counted from the second guess, with a
// best second guess there (one of the codes still possible where one of
// them is best). Made by bench/optimal_strategy, and checked by a test.
struct FirstGuessFigures {
  std::array<PegColor, 4> guess;
  int total;  // -1 where some answer leaves codes the turns cannot all break
  std::array<int, 25> by_answer;  // by exact * 5 + colour only; 0 where no code answers so, -1 where unbreakable
  std::array<short, 25> best;  // a best second guess's index among the codes; -1 where there is none
};
const std::vector<FirstGuessFigures>& first_guess_figures();
// The same with six turns or more to spare: perfect play then needs no
// seventh, and a few parts take fewer turns in all with a sixth.
const std::vector<FirstGuessFigures>& first_guess_figures_unbounded();

// At five pegs and six colours: the solver's own play, bettered near the
// first guess, where the choices weigh most: each guess there is the one
// whose play below, by the solver, needs the fewest turns over its codes.
// Made by bench/five_peg_strategy; a test replays it on every code.
const std::vector<StrategyNode>& five_peg_strategy();

// The strategy's guess after the clues, while they follow its lines.
std::optional<Code> strategy_guess(const std::vector<StrategyNode>& nodes, const std::vector<Clue>& clues,
                                   int length);
