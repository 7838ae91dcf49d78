// Betters the solver's own play at five pegs where its choices weigh most,
// and prints the strategy as src/rules/five_peg_strategy.cpp. Regenerate with
//   build/bench/five_peg_strategy > src/rules/five_peg_strategy.cpp
// The figures go to standard error.
//
// After the first guess, each position's guess is the one, of every guess
// unlike the others under the position's symmetries, whose play below by
// the solver needs the fewest turns over its codes, never more than six in
// all; a turn later, the same among the best splits. Below that the solver
// plays on by itself, as it does in the game.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "optimal_strategy.h"
#include "scoring.h"
#include "solver.h"
#include "strategy_quality.h"
#include "strategy_source.h"

namespace {

constexpr int length = 5;
constexpr int most_turns = 6;
// The positions a turn after the first guess weigh the best splits only.
constexpr std::size_t splits_weighed = 150;

struct Cost {
  long long total = 0;
  int worst = 0;
};

using Parts = std::map<std::pair<int, int>, std::vector<int>>;

Parts parts_of(const Solver& solver, const std::vector<int>& codes, const Code& guess) {
  Parts parts;
  const PackedCode packed = PackedCode::of(guess);
  for (int index : codes) {
    const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], packed);
    parts[{marks.exact, marks.colour_only}].push_back(index);
  }
  return parts;
}

// The turns the codes take with the guess played at this turn, the solver
// playing every turn after.
Cost played(const Solver& solver, std::vector<Clue>& clues, const std::vector<int>& codes, const Code& guess,
            int turn) {
  std::map<int, int> turns_taken;
  for (const auto& part : parts_of(solver, codes, guess)) {
    if (part.first.first == length) {
      turns_taken[turn] += static_cast<int>(part.second.size());
      continue;
    }
    clues.push_back(Clue{guess, Marks{part.first.first, part.first.second}});
    walk_strategy(solver, clues, part.second, turn + 1, turns_taken);
    clues.pop_back();
  }
  Cost cost;
  for (const auto& entry : turns_taken) {
    cost.total += static_cast<long long>(entry.first) * entry.second;
    cost.worst = std::max(cost.worst, entry.first);
  }
  return cost;
}

// One guess of each kind that the symmetries keeping every clue's guess
// make alike: the least index of each kind.
std::vector<int> unlike_guesses(const Solver& solver, const std::vector<Clue>& clues) {
  std::vector<std::pair<std::array<int, length>, std::array<int, 7>>> keeping;
  std::array<int, length> positions{};
  std::iota(positions.begin(), positions.end(), 0);
  do {
    std::array<int, 6> colours{0, 1, 2, 3, 4, 5};
    do {
      bool keeps = true;
      for (const Clue& clue : clues) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(length) && keeps; ++i) {
          const int moved = clue.guess[static_cast<std::size_t>(positions[i])].number() - 1;
          keeps = colours[static_cast<std::size_t>(moved)] == clue.guess[i].number() - 1;
        }
      }
      if (keeps) {
        std::array<int, 7> colour{};
        std::copy(colours.begin(), colours.end(), colour.begin());
        keeping.push_back({positions, colour});
      }
    } while (std::next_permutation(colours.begin(), colours.end()));
  } while (std::next_permutation(positions.begin(), positions.end()));
  std::vector<int> result;
  for (std::size_t guess = 0; guess < solver.codes().size(); ++guess) {
    const Code code = solver.codes()[guess].unpacked();
    bool least = true;
    for (const auto& symmetry : keeping) {
      Code image(length);
      for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
        const int moved = code[static_cast<std::size_t>(symmetry.first[i])].number() - 1;
        image[i] = PegColor(symmetry.second[static_cast<std::size_t>(moved)] + 1);
      }
      if (default_code_index(image) < static_cast<int>(guess)) {
        least = false;
        break;
      }
    }
    if (least) {
      result.push_back(static_cast<int>(guess));
    }
  }
  return result;
}

// The guesses with the most parts over the codes, a code that may be the
// answer first on a tie.
std::vector<int> best_splits(const Solver& solver, const std::vector<int>& codes, std::size_t keep) {
  struct Ranked {
    int guess;
    int parts;
    bool candidate;
  };
  std::vector<bool> candidate(solver.codes().size(), false);
  for (int index : codes) {
    candidate[static_cast<std::size_t>(index)] = true;
  }
  std::vector<Ranked> ranked;
  for (std::size_t guess = 0; guess < solver.codes().size(); ++guess) {
    std::array<bool, 64> seen{};
    Ranked entry{static_cast<int>(guess), 0, candidate[guess]};
    for (int index : codes) {
      const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], solver.codes()[guess]);
      bool& part = seen[static_cast<std::size_t>(marks.exact * 8 + marks.colour_only)];
      entry.parts += part ? 0 : 1;
      part = true;
    }
    ranked.push_back(entry);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.parts != b.parts ? a.parts > b.parts : a.candidate && !b.candidate;
  });
  std::vector<int> result;
  for (std::size_t i = 0; i < keep && i < ranked.size(); ++i) {
    result.push_back(ranked[i].guess);
  }
  return result;
}

// Of the solver's own guess and the others tried, the one whose play needs
// the fewest turns; the solver's own where none does better.
Code better_guess(const Solver& solver, std::vector<Clue> clues, const std::vector<int>& codes, int turn,
                  const std::vector<int>& tried) {
  std::vector<Code> guesses{solver.next_guess(clues, 20)};
  for (int index : tried) {
    const Code code = solver.codes()[static_cast<std::size_t>(index)].unpacked();
    if (code != guesses.front()) {
      guesses.push_back(code);
    }
  }
  std::vector<Cost> costs(guesses.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1U, std::thread::hardware_concurrency()); ++t) {
    threads.emplace_back([&] {
      std::vector<Clue> own = clues;
      for (std::size_t i; (i = next++) < guesses.size();) {
        costs[i] = played(solver, own, codes, guesses[i], turn);
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < guesses.size(); ++i) {
    if (costs[i].worst <= most_turns && costs[i].total < costs[best].total) {
      best = i;
    }
  }
  return guesses[best];
}

// Every position of three codes or more gets a node: bettered at the
// second and third turns, the solver's own guess below.
void add_nodes(const Solver& solver, std::vector<Clue>& clues, const std::vector<int>& codes, int turn, int parent,
               const Marks& marks, std::vector<StrategyNode>& nodes) {
  if (codes.size() <= 2) {
    return;
  }
  Code guess;
  if (turn == 1) {
    guess = solver.next_guess(clues, 20);
  } else if (turn == 2) {
    guess = better_guess(solver, clues, codes, turn, unlike_guesses(solver, clues));
  } else if (turn == 3) {
    guess = better_guess(solver, clues, codes, turn, best_splits(solver, codes, splits_weighed));
  } else {
    guess = solver.next_guess(clues, 20);
  }
  StrategyNode node{parent, marks.exact, marks.colour_only, {}};
  std::copy(guess.begin(), guess.end(), node.guess.begin());
  nodes.push_back(node);
  const int self = static_cast<int>(nodes.size()) - 1;
  for (const auto& part : parts_of(solver, codes, guess)) {
    if (part.first.first != length) {
      clues.push_back(Clue{guess, Marks{part.first.first, part.first.second}});
      add_nodes(solver, clues, part.second, turn + 1, self, clues.back().marks, nodes);
      clues.pop_back();
    }
  }
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  const Solver solver(length, Variant{}, false);
  std::vector<int> every(solver.codes().size());
  std::iota(every.begin(), every.end(), 0);
  std::vector<StrategyNode> nodes;
  std::vector<Clue> clues;
  add_nodes(solver, clues, every, 1, -1, Marks{0, 0}, nodes);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::vector<Clue> none;
  const Cost own = played(solver, none, every, Solver::opening(length), 1);
  std::fprintf(stderr, "the solver by itself: %lld turns in all, average %.4f, worst %d\n", own.total,
               static_cast<double>(own.total) / static_cast<double>(every.size()), own.worst);
  std::fprintf(stderr, "%zu nodes, %.1f s\n", nodes.size(), seconds);
  std::fputs(strategy_source(nodes, length, "five_peg_strategy", "five_peg_strategy").c_str(), stdout);
  return 0;
}
