#include "unbroken_codes.h"

#include <algorithm>
#include <cstdint>

#include "scoring.h"

namespace {

// The most codes any play breaks within the turns, whatever they are: a
// guess wins one, and each of its other answers leaves as many again a
// turn later.
long long most_broken(int answers, int turns) {
  long long most = 0;
  for (int turn = 0; turn < turns && most < (1LL << 40); ++turn) {
    most = 1 + static_cast<long long>(answers) * most;
  }
  return most;
}

// Codes the proof for two turns left may score: a few milliseconds.
constexpr long long two_turn_work = 4000000;

}  // namespace

std::optional<Fewest> fewest_lost(const Solver& solver, const std::vector<int>& part, int turns, long long& work) {
  const int size = static_cast<int>(part.size());
  if (size == 0) {
    return Fewest{0, -1};
  }
  if (turns <= 0) {
    return Fewest{size, -1};
  }
  if (turns == 1 || size == 1) {
    return Fewest{size - 1, part.front()};
  }
  if (turns > 2) {
    return std::nullopt;
  }
  // With two turns, a guess breaks itself where it is one of them, and one
  // code of each other answer.
  const int answers = (solver.length() + 1) * (solver.length() + 2) / 2 - 2;
  const int most = std::min(size, 1 + answers);
  work += static_cast<long long>(solver.codes().size()) * size;
  if (work > two_turn_work) {
    return std::nullopt;
  }
  std::vector<char> member(solver.codes().size(), 0);
  for (const int code : part) {
    member[static_cast<std::size_t>(code)] = 1;
  }
  std::vector<int> order = part;
  for (int index = 0; index < static_cast<int>(solver.codes().size()); ++index) {
    if (member[static_cast<std::size_t>(index)] == 0) {
      order.push_back(index);
    }
  }
  Fewest best{size, -1};
  for (std::size_t tried = 0; tried < order.size() && size - best.lost < most; ++tried) {
    const std::size_t guess = static_cast<std::size_t>(order[tried]);
    std::uint64_t seen = 0;
    int broken = member[guess] != 0 ? 1 : 0;
    for (const int code : part) {
      const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(code)], solver.codes()[guess]);
      if (marks.exact == solver.length()) {
        continue;
      }
      const std::uint64_t bit = std::uint64_t{1} << (marks.exact * 8 + marks.colour_only);
      broken += (seen & bit) == 0 ? 1 : 0;
      seen |= bit;
    }
    if (size - broken < best.lost) {
      best = Fewest{size - broken, static_cast<int>(guess)};
    }
  }
  return best;
}


std::optional<GuessCost> proven_unbreakable(const Solver& solver, const std::vector<std::vector<int>>& parts,
                                           int turns_after) {
  const int answers = (solver.length() + 1) * (solver.length() + 2) / 2 - 2;
  bool unbreakable = false;
  bool counted = true;
  long long work = 0;
  int lost = 0;
  for (const std::vector<int>& part : parts) {
    if (static_cast<long long>(part.size()) > most_broken(answers, turns_after)) {
      unbreakable = true;
    }
    const std::optional<Fewest> here = fewest_lost(solver, part, turns_after, work);
    if (here) {
      lost += here->lost;
      unbreakable = unbreakable || here->lost > 0;
    } else {
      counted = false;
    }
  }
  if (!unbreakable) {
    return std::nullopt;
  }
  GuessCost cost;
  cost.exact = true;
  cost.unbreakable = true;
  cost.lost = counted ? lost : 0;
  return cost;
}
