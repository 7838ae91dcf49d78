#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "pegs.h"
#include "pegs_printing.h"

// Markers from their definition: exact positions, then, colour by colour,
// the smaller of what guess and code hold outside those positions. Written
// apart from the scorer, to check it.
inline MarkerList markers_by_counting(const Code& code, const Guess& guess) {
  int exact = 0;
  std::array<int, 7> code_rest{};
  std::array<int, 7> guess_rest{};
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == guess[i]) {
      ++exact;
    } else {
      ++code_rest[static_cast<std::size_t>(code[i].number())];
      if (guess[i] != no_peg) {
        ++guess_rest[static_cast<std::size_t>(guess[i].number())];
      }
    }
  }
  int colour = 0;
  for (std::size_t value = 1; value <= 6; ++value) {
    colour += std::min(code_rest[value], guess_rest[value]);
  }
  MarkerList list(code.size(), Marker::none);
  for (int i = 0; i < exact + colour; ++i) {
    list[static_cast<std::size_t>(i)] = i < exact ? Marker::exact : Marker::colour_only;
  }
  return list;
}
