// Searches for the strategy with the least total turns over all 1,296
// codes of four pegs among those that never need more than five, and prints
// it as src/rules/optimal_strategy.cpp, with the figures of perfect play
// after each kind of first guess, within five turns and with no limit. Regenerate with
//   build/bench/optimal_strategy > src/rules/optimal_strategy.cpp
// The figures go to standard error.
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "optimal_search.h"
#include "optimal_tree.h"

int main() {
  const auto start = std::chrono::steady_clock::now();
  OptimalSearch search(5);
  const std::vector<StrategyNode> tree = optimal_tree(search);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::map<int, int> turns;
  long long total = 0;
  for (int code = 0; code < search.code_count(); ++code) {
    const int taken = replay_tree(tree, search.solver(), search.solver().codes()[static_cast<std::size_t>(code)].unpacked());
    ++turns[taken];
    total += taken;
  }
  std::fprintf(stderr, "%lld turns in all, average %.4f, %zu nodes with a guess, %.1f s\n", total,
               static_cast<double>(total) / search.code_count(), tree.size(), seconds);
  for (const auto& entry : turns) {
    std::fprintf(stderr, "  %d turns: %d codes\n", entry.first, entry.second);
  }
  std::string source = tree_source(tree);
  // Within five turns, as the strategy keeps to, and within six, beyond
  // which no limit changes any figure.
  for (const int turns : {5, 6}) {
    OptimalSearch within(turns);
    std::vector<FirstGuessFigures> figures;
    for (const int first : within.first_guesses()) {
      figures.push_back(figures_of_first_guess(within, first));
      std::fprintf(stderr, "  within %d turns, first guess %d%d%d%d: %d turns in all\n", turns,
                   figures.back().guess[0].number(), figures.back().guess[1].number(),
                   figures.back().guess[2].number(), figures.back().guess[3].number(), figures.back().total);
    }
    source += figures_source(figures, turns == 5 ? "first_guess_figures" : "first_guess_figures_unbounded");
  }
  std::fputs(source.c_str(), stdout);
  return 0;
}
