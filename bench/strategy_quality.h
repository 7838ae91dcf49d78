#pragma once

#include <map>
#include <vector>

#include "scoring.h"
#include "solver.h"

// How many of the codes the solver breaks in each number of turns, played
// from the first turn: the strategy walked as a tree, each choice made once.
inline void walk_strategy(const Solver& solver, std::vector<Clue>& clues, const std::vector<int>& codes,
                          int turn, std::map<int, int>& turns_taken) {
  const Guess guess = solver.next_guess(clues, 20);
  std::map<std::pair<int, int>, std::vector<int>> parts;
  for (int index : codes) {
    const Marks marks = marks_of(score_guess(solver.codes()[static_cast<std::size_t>(index)].unpacked(), guess));
    parts[{marks.exact, marks.colour_only}].push_back(index);
  }
  for (const auto& part : parts) {
    if (part.first.first == solver.length()) {
      turns_taken[turn] += static_cast<int>(part.second.size());
      continue;
    }
    clues.push_back(Clue{guess, Marks{part.first.first, part.first.second}});
    walk_strategy(solver, clues, part.second, turn + 1, turns_taken);
    clues.pop_back();
  }
}
