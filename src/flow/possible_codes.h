#pragma once

#include <cstddef>
#include <vector>

#include "pegs.h"
#include "round.h"
#include "solver.h"

// The codes that still fit every turn of a round, as the player asks for
// them: listed where they are few enough to read at a glance, only counted
// where they are not.
struct PossibleCodes {
  // A screenful at most: a view whose room holds fewer lists fewer.
  static constexpr std::size_t most_listed = 20;

  std::size_t count = 0;
  // How many are listed at most, as asked.
  std::size_t listed_up_to = most_listed;
  // Every one of them, in the solver's order, when there are listed_up_to
  // or fewer; none otherwise.
  std::vector<Code> codes;
  // Asking made the round assisted: it was not before.
  bool newly_assisted = false;
};

PossibleCodes possible_codes_of(const Round& round, const Solver& solver,
                                std::size_t listed_up_to = PossibleCodes::most_listed);
