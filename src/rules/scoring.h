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
  // An empty hole, held as a value of its own where it counts as one.
  static constexpr PegColor blank{0};

  std::array<PegColor, Settings::max_code_length> pegs{};
  // index: the colour's number, and 0 for empty holes
  std::array<std::int8_t, colour_count + 1> colour_counts{};

  int length = 0;

  // An empty field is a value like a colour, as a code with empty holes
  // needs; against a code without any it earns nothing, as it should. Only
  // a guess taken as a code, where the puzzle has no empty holes, packs
  // with blank_is_value false.
  static PackedCode of(const Code& code, bool blank_is_value = true);
  Code unpacked() const;
};

// The marks a guess earns against a code, with no allocation.
Marks score_packed(const PackedCode& code, const PackedCode& guess);

// One marker per position of the guess, sorted from exact down to none. An
// empty field matches an empty hole of the code, and nothing else.
MarkerList score_guess(const Code& code, const Guess& guess);

// True when every marker is exact, and for an empty list.
bool all_exact(MarkerList markers);
