/*
 * Counts the codes that fit the round's clues and unpacks them into the list only when the count
 * is within the limit: at 20, twenty codes are listed and twenty-one only counted. A caller can
 * lower that limit but not raise it.
 */
#include "possible_codes.h"

#include <algorithm>

#include "analysis.h"

PossibleCodes possible_codes_of(const Round& round, const Solver& solver, std::size_t listed_up_to) {
  const std::vector<int> fitting = solver.consistent(clues_of(round));
  PossibleCodes possible;
  possible.count = fitting.size();
  possible.listed_up_to = std::min(listed_up_to, PossibleCodes::most_listed);
  if (fitting.size() <= possible.listed_up_to) {
    for (int index : fitting) {
      possible.codes.push_back(solver.codes()[static_cast<std::size_t>(index)].unpacked());
    }
  }
  return possible;
}
