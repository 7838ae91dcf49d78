#pragma once

#include <array>
#include <cstdint>

#include "colours.h"
#include "pegs.h"
#include "settings.h"

// The count of each kind of mark a guess earns.
struct Marks {
  int exact = 0;
  int colour_only = 0;
  bool operator==(const Marks& other) const {
    return exact == other.exact && colour_only == other.colour_only;
  }
  bool operator!=(const Marks& other) const { return !(*this == other); }
};

Marks marks_of(const MarkerList& markers);

// A code held without allocation: pegs left to right, and how often each
// colour occurs.
struct PackedCode {
  std::array<PegColor, Settings::max_code_length> pegs{};
  std::array<std::int8_t, colour_count + 1> colour_counts{};  // index: the colour's number

  int length = 0;

  static PackedCode of(const Code& code);
  Code unpacked() const;
};

// The marks a guess earns against a code, with no allocation. No peg, in
// the guess or the code, is no colour and earns nothing.
Marks score_packed(const PackedCode& code, const PackedCode& guess);

// One marker per position of the guess, sorted from exact down to none.
MarkerList score_guess(const Code& code, const Guess& guess);

// True when every marker is exact, and for an empty list.
bool all_exact(MarkerList markers);
