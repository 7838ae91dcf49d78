#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "pegs.h"
#include "pegs_printing.h"

// Markers from their definition: exact positions, then, value by value,
// the smaller of what guess and code hold outside those positions; an empty
// field or hole is a value of its own where blanks are in play, and earns
// nothing elsewhere. Written apart from the scorer, to check it.
inline MarkerList markers_by_counting(const Code& code, const Guess& guess, bool blanks = false) {
  // Index 0 for an empty field, then the colours 1 to 8.
  const auto index = [](PegColor peg) { return static_cast<std::size_t>(peg == no_peg ? 0 : peg.number()); };
  int exact = 0;
  std::array<int, 9> code_rest{};
  std::array<int, 9> guess_rest{};
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == guess[i] && (guess[i] != no_peg || blanks)) {
      ++exact;
    } else {
      ++code_rest[index(code[i])];
      ++guess_rest[index(guess[i])];
    }
  }
  int colour = 0;
  for (std::size_t value = blanks ? 0 : 1; value < code_rest.size(); ++value) {
    colour += std::min(code_rest[value], guess_rest[value]);
  }
  MarkerList list(code.size(), Marker::none);
  for (int i = 0; i < exact + colour; ++i) {
    list[static_cast<std::size_t>(i)] = i < exact ? Marker::exact : Marker::colour_only;
  }
  return list;
}
