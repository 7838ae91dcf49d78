#include "hint.h"

#include "analysis.h"

Hint hint_for(const Round& round, const Solver& solver) {
  const std::vector<Clue> clues = clues_of(round);
  // The guess to try is the next turn's, which is one of those left.
  const int turns_left = round.settings().max_guesses - static_cast<int>(round.turns().size());
  // In hard mode the hint is a guess the rule takes.
  return Hint{solver.consistent(clues).size(), solver.next_guess(clues, turns_left, round.settings().hard)};
}
