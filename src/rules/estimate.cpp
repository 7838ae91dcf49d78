#include "estimate.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "count_log.h"
#include "scoring.h"

// Where the guess stands among the solver's codes; -1 for none, as a guess
// outside the variant.
int index_among(const Solver& solver, const Guess& guess) {
  if (solver.length() == 4 && solver.variant().is_default()) {
    return default_code_index(guess);
  }
  const std::uint64_t bits = PackedCode::of(guess).peg_bits;
  for (std::size_t index = 0; index < solver.codes().size(); ++index) {
    if (solver.codes()[index].peg_bits == bits) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// The turns a set of codes needs, judged from its size: one code takes a
// turn, two take three between them, and beyond, each guess can split the
// codes into as many parts as it has answers less one. Measured against
// the guess that needs fewest so at four pegs and six colours, where every
// code can be tried in a few milliseconds, else against the solver's own
// choice; which one goes to choice.
double estimated_cost(const Solver& solver, bool every_code, const std::vector<int>& candidates,
                      const std::vector<Clue>& clues, const Guess& guess, int turns_left, int& choice) {
  const int length = solver.length();
  const double log_branching = log_of_count(static_cast<std::uint64_t>((length + 1) * (length + 2) / 2 - 2));
  const auto needed = [log_branching](std::size_t size) {
    const double m = static_cast<double>(size);
    return size <= 2 ? 2 * m - 1 : m * (1 + log_of_count(size) / log_branching);
  };
  const auto total = [&](const PackedCode& tried) {
    std::array<int, 64> sizes{};
    for (const int index : candidates) {
      const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], tried);
      if (marks.exact != length) {
        ++sizes[static_cast<std::size_t>(marks.exact * 8 + marks.colour_only)];
      }
    }
    double sum = 0;
    for (const int size : sizes) {
      sum += size > 0 ? needed(static_cast<std::size_t>(size)) : 0.0;
    }
    return sum;
  };
  double least = 0;
  // Few codes left in a setting of very many, where the solver's choice
  // costs most of a round's time: the codes themselves are the guesses
  // tried. Elsewhere the solver's own guesses cost nothing by the estimate.
  const bool among_few = !every_code && solver.codes().size() > estimate::many_codes && candidates.size() <= estimate::few_codes;
  if (every_code || among_few) {
    // The codes still possible first: one of them where one does as well.
    std::vector<int> order = candidates;
    if (every_code) {
      std::vector<char> member(solver.codes().size(), 0);
      for (const int index : candidates) {
        member[static_cast<std::size_t>(index)] = 1;
      }
      for (int index = 0; index < static_cast<int>(solver.codes().size()); ++index) {
        if (member[static_cast<std::size_t>(index)] == 0) {
          order.push_back(index);
        }
      }
    }
    choice = -1;
    for (const int index : order) {
      const double here = total(solver.codes()[static_cast<std::size_t>(index)]);
      if (choice < 0 || here < least - 1e-9) {
        least = here;
        choice = index;
      }
    }
  } else {
    const Guess chosen = solver.next_guess_among(candidates, clues, std::max(1, turns_left));
    choice = index_among(solver, chosen);
    least = total(PackedCode::of(chosen));
  }
  // No guess can do better than the best one: an estimate below nothing
  // is the estimate's own error.
  return std::max(0.0, (total(PackedCode::of(guess)) - least) / static_cast<double>(candidates.size()));
}
