/*
 * Walks a strategy tree from its root, node 0, one clue a step, and gives the guess of the node
 * reached, or nothing once the play leaves the tree.
 */
#include "optimal_strategy.h"

std::optional<Code> strategy_guess(const std::vector<StrategyNode>& nodes, const std::vector<Clue>& clues,
                                   int length) {
  if (nodes.empty()) {
    return std::nullopt;
  }
  std::size_t node = 0;
  for (const Clue& clue : clues) {
    const Code guess(nodes[node].guess.begin(), nodes[node].guess.begin() + length);
    if (clue.guess != guess) {
      return std::nullopt;
    }
    std::size_t child = 0;
    // Nodes link only upwards, by their parent's index, so finding a child means scanning the
    // table.
    while (child < nodes.size() &&
           !(nodes[child].parent == static_cast<int>(node) && nodes[child].exact == clue.marks.exact &&
             nodes[child].colour_only == clue.marks.colour_only)) {
      ++child;
    }
    if (child == nodes.size()) {
      return std::nullopt;
    }
    node = child;
  }
  return Code(nodes[node].guess.begin(), nodes[node].guess.begin() + length);
}
