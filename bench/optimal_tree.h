/*
 * Searches from each kind of first guess, keeps the cheapest, and flattens the search's choices
 * into a list of nodes that can be replayed against a code or written out as source. The
 * OptimalSearch passed along carries state between these steps: its memo of solved positions and
 * the path it was last given. Codes are handled as indices into the solver's list, and answers as
 * exact * 5 + colour_only.
 */
#pragma once

// The tree the exact search finds, replayed and written as source.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "optimal_search.h"
#include "optimal_strategy.h"
#include "strategy_source.h"

namespace optimal_tree_detail {

// Groups the codes by the answer each gives to the guess. Slot 7, for example, holds those with 1
// exact and 2 colour-only marks, since 1 * 5 + 2 = 7. Codes keep their order within a slot.
inline std::array<std::vector<int>, 25> parts_of(const OptimalSearch& search, const std::vector<int>& codes,
                                                 int guess) {
  std::array<std::vector<int>, 25> parts;
  for (int code : codes) {
    parts[static_cast<std::size_t>(search.answer(guess, code))].push_back(code);
  }
  return parts;
}

inline std::vector<int> every_code(const OptimalSearch& search) {
  std::vector<int> every(static_cast<std::size_t>(search.code_count()));
  std::iota(every.begin(), every.end(), 0);
  return every;
}

// Appends a position's nodes parent first, so a parent's index is always below its children's.
// Positions of one or two codes get no node: there replay_tree falls back on the first code that
// fits, which for two codes takes 1 + 2 = 3 turns, the cost solve counts.
inline void add_nodes(OptimalSearch& search, const std::vector<int>& codes, int turns_left, int parent,
                      int exact, int colour_only, int depth, std::vector<StrategyNode>& nodes) {
  if (codes.size() <= 2) {
    return;
  }
  int guess = search.guess_for(codes, turns_left);
  // A negative guess means the memo holds no entry, or no exact one, for these codes with this
  // many turns left. Solving with an infinite limit keeps a cut-off from standing in for the
  // result.
  if (guess < 0) {
    search.solve(codes, turns_left, OptimalSearch::infinite, depth);
    guess = search.guess_for(codes, turns_left);
  }
  const Code pegs = search.solver().codes()[static_cast<std::size_t>(guess)].unpacked();
  nodes.push_back(StrategyNode{parent, exact, colour_only, {pegs[0], pegs[1], pegs[2], pegs[3]}});
  const int self = static_cast<int>(nodes.size()) - 1;
  const auto parts = parts_of(search, codes, guess);
  for (int answer = 0; answer < 25; ++answer) {
    if (answer != OptimalSearch::win && !parts[static_cast<std::size_t>(answer)].empty()) {
      add_nodes(search, parts[static_cast<std::size_t>(answer)], turns_left - 1, self, answer / 5, answer % 5,
                depth + 1, nodes);
    }
  }
}

}  // namespace optimal_tree_detail

// The first guess is tried in each of its five kinds; below it, the search.
inline std::vector<StrategyNode> optimal_tree(OptimalSearch& search) {
  using optimal_tree_detail::parts_of;
  const std::vector<int> every = optimal_tree_detail::every_code(search);
  int best = OptimalSearch::infinite;
  int best_first = -1;
  for (int first : search.first_guesses()) {
    const auto parts = parts_of(search, every, first);
    // Empties the pool of guesses, so that the solves below, at depth 0, try one guess of each
    // kind that is alike under the symmetries keeping this first guess. The loop runs over a
    // returned copy, which this leaves alone.
    search.set_path({first});
    // Every code spends a turn on the first guess, so the sum starts at 1,296; each part then adds
    // its lower bound until its real cost replaces it.
    int cost = search.code_count();
    std::vector<int> order;
    for (int answer = 0; answer < 25; ++answer) {
      if (answer != OptimalSearch::win && !parts[static_cast<std::size_t>(answer)].empty()) {
        order.push_back(answer);
        cost += OptimalSearch::bound(static_cast<int>(parts[static_cast<std::size_t>(answer)].size()),
                                     search.max_turns() - 1);
      }
    }
    std::sort(order.begin(), order.end(), [&parts](int a, int b) {
      return parts[static_cast<std::size_t>(a)].size() > parts[static_cast<std::size_t>(b)].size();
    });
    for (int answer : order) {
      const std::vector<int>& part = parts[static_cast<std::size_t>(answer)];
      const int part_bound = OptimalSearch::bound(static_cast<int>(part.size()), search.max_turns() - 1);
      // The limit is what this part may cost before the total reaches best. With best 5000, cost
      // 4900 and part_bound 100 it is 200; if solve returns 200, cost becomes 5000 and this first
      // guess is given up.
      const int sub = search.solve(part, search.max_turns() - 1, best - (cost - part_bound), 0);
      cost += sub - part_bound;
      if (cost >= best) {
        break;
      }
    }
    if (cost < best) {
      best = cost;
      best_first = first;
    }
  }
  std::vector<StrategyNode> nodes;
  // The loop left the path at the last first guess tried, while add_nodes may still have to solve
  // positions after the best one.
  search.set_path({best_first});
  const Code pegs = search.solver().codes()[static_cast<std::size_t>(best_first)].unpacked();
  nodes.push_back(StrategyNode{-1, 0, 0, {pegs[0], pegs[1], pegs[2], pegs[3]}});
  const auto parts = parts_of(search, every, best_first);
  for (int answer = 0; answer < 25; ++answer) {
    if (answer != OptimalSearch::win && !parts[static_cast<std::size_t>(answer)].empty()) {
      optimal_tree_detail::add_nodes(search, parts[static_cast<std::size_t>(answer)], search.max_turns() - 1, 0,
                                     answer / 5, answer % 5, 0, nodes);
    }
  }
  return nodes;
}

// The turns the tree takes for a code, as the solver plays it: the tree's
// guess while there is one, else the first code that fits.
inline int replay_tree(const std::vector<StrategyNode>& nodes, const Solver& solver, const Code& code) {
  std::vector<Clue> clues;
  for (int turn = 1; turn <= 20; ++turn) {
    const std::optional<Code> listed = strategy_guess(nodes, clues, 4);
    const Guess guess = listed ? *listed : solver.codes()[static_cast<std::size_t>(solver.consistent(clues).front())].unpacked();
    const Marks marks = marks_of(score_guess(code, guess));
    if (marks.exact == 4) {
      return turn;
    }
    clues.push_back(Clue{guess, marks});
  }
  // Stands for a code not broken within the 20 turns replayed.
  return 21;
}

// A best guess at a position the search has solved: one of its codes where
// one of them does as well as the search's own choice.
inline int best_guess_typed(OptimalSearch& search, const std::vector<int>& codes, int turns_left,
                            const std::vector<int>& path, int best) {
  using optimal_tree_detail::parts_of;
  const int found = search.guess_for(codes, turns_left);
  if (std::find(codes.begin(), codes.end(), found) != codes.end()) {
    return found;
  }
  // The search puts members first only among equal bounds and changes its choice only for a lower
  // cost, so it can settle on an outside guess though a member costs the same.
  for (int member : codes) {
    std::vector<int> after = path;
    after.push_back(member);
    const auto parts = parts_of(search, codes, member);
    int cost = static_cast<int>(codes.size());
    for (int answer = 0; answer < 25 && cost <= best; ++answer) {
      if (answer != OptimalSearch::win && !parts[static_cast<std::size_t>(answer)].empty()) {
        cost += search.within(parts[static_cast<std::size_t>(answer)], turns_left - 1, after, best - cost + 1);
      }
    }
    if (cost == best) {
      return member;
    }
  }
  return found;
}

// Each kind of first guess, with perfect play after it within the search's
// turns.
inline FirstGuessFigures figures_of_first_guess(OptimalSearch& search, int first) {
  using optimal_tree_detail::parts_of;
  const std::vector<int> every = optimal_tree_detail::every_code(search);
  const Code pegs = search.solver().codes()[static_cast<std::size_t>(first)].unpacked();
  FirstGuessFigures figures{{pegs[0], pegs[1], pegs[2], pegs[3]}, search.code_count(), {}, {}};
  // Stays -1 for the winning answer, for answers no code gives, and for parts that cannot be
  // finished in the turns; only the last also get -1 in by_answer.
  figures.best.fill(-1);
  const auto parts = parts_of(search, every, first);
  bool breakable = true;
  for (int answer = 0; answer < 25; ++answer) {
    const std::vector<int>& codes = parts[static_cast<std::size_t>(answer)];
    if (answer != OptimalSearch::win && !codes.empty()) {
      const int part = search.within(codes, search.max_turns() - 1, {first});
      if (part >= OptimalSearch::infinite) {
        figures.by_answer[static_cast<std::size_t>(answer)] = -1;
        breakable = false;
        continue;
      }
      figures.by_answer[static_cast<std::size_t>(answer)] = part;
      figures.best[static_cast<std::size_t>(answer)] =
          static_cast<short>(best_guess_typed(search, codes, search.max_turns() - 1, {first}, part));
      figures.total += part;
    }
  }
  // One unfinished part leaves the sum incomplete, so no total is given.
  if (!breakable) {
    figures.total = -1;
  }
  return figures;
}

// Values are written by position, so their order must match the fields of FirstGuessFigures.
inline std::string figures_source(const std::vector<FirstGuessFigures>& all, const std::string& name) {
  std::string text =
      "\nconst std::vector<FirstGuessFigures>& " + name + "() {\n"
      "  // the guess, the total, and by answer: the total and a best second guess\n"
      "  static const std::vector<FirstGuessFigures> figures = {\n";
  for (const FirstGuessFigures& figures : all) {
    text += "      {{" + std::to_string(figures.guess[0].number()) + ", " + std::to_string(figures.guess[1].number()) +
            ", " + std::to_string(figures.guess[2].number()) + ", " + std::to_string(figures.guess[3].number()) +
            "}, " + std::to_string(figures.total) + ", {";
    for (std::size_t answer = 0; answer < figures.by_answer.size(); ++answer) {
      text += (answer == 0 ? "" : ", ") + std::to_string(figures.by_answer[answer]);
    }
    text += "},\n       {";
    for (std::size_t answer = 0; answer < figures.best.size(); ++answer) {
      text += (answer == 0 ? "" : ", ") + std::to_string(figures.best[answer]);
    }
    text += "}},\n";
  }
  text += "  };\n  return figures;\n}\n";
  return text;
}

inline std::string tree_source(const std::vector<StrategyNode>& nodes) {
  return strategy_source(nodes, 4, "optimal_strategy", "optimal_strategy");
}
