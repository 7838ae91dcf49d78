#pragma once

#include <array>
#include <cstdint>
#include <string>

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
// The markers of the marks, sorted as the board shows them.
MarkerList markers_of(const Marks& marks, int length);

// The marks as text, as the analysis and the line mode write them: X for
// each exact one, o for each of colour only, '.' for each peg of neither.
std::string marks_text(const Marks& marks, int length);

// A code held without allocation, in 32 bytes, since the solver goes
// through hundreds of thousands of them for a hint: the pegs as bits that
// score without a loop, then as they are.
struct PackedCode {
  // An empty hole, held as a value of its own where it counts as one.
  static constexpr PegColor blank{0};

  // A nibble a position: the peg's number plus two, so that no peg and an
  // empty hole differ from every colour.
  std::uint64_t peg_bits = 0;
  // A 1 in the nibble of each position that holds a value.
  std::uint64_t valid_bits = 0;
  // How often each colour occurs, in 7-bit lanes by the colour's number, 0
  // for empty holes.
  std::uint64_t count_bits = 0;
  std::array<PegColor, Settings::max_code_length> pegs{};
  std::int8_t length = 0;

  // An empty field is a value like a colour, as a code with empty holes
  // needs; against a code without any it earns nothing, as it should. Only
  // a guess taken as a code, where the puzzle has no empty holes, packs
  // with blank_is_value false.
  static PackedCode of(const Code& code, bool blank_is_value = true);
  Code unpacked() const;
};

namespace scoring_detail {

inline constexpr std::uint64_t lane_guards = 0x0102040810204081ULL << 6;  // bit 6 of each 7-bit lane
inline constexpr std::uint64_t lane_ones = 0x0102040810204081ULL;         // bit 0 of each lane
inline constexpr int lanes_sum_shift = 56;                                 // the ninth lane

// The ones among bit 0 of the six nibbles, summed into the sixth.
inline int nibble_ones(std::uint64_t bits) { return static_cast<int>((bits * 0x111111ULL) >> 20) & 0xF; }

}  // namespace scoring_detail

static_assert(colour_count + 1 <= 9 && Settings::max_code_length <= 6, "the lanes and nibbles hold every value");
static_assert(sizeof(PackedCode) == 32, "a code in half a cache line");

// The marks a guess earns against a code, with no allocation.
inline Marks score_packed(const PackedCode& code, const PackedCode& guess) {
  using namespace scoring_detail;
  std::uint64_t differ = code.peg_bits ^ guess.peg_bits;
  differ |= differ >> 1;
  differ |= differ >> 2;
  const int exact = nibble_ones(~differ & guess.valid_bits);
  // Lane by lane the smaller count: the guard bit stays where the code's is
  // at least the guess's.
  const std::uint64_t at_least = ((code.count_bits | lane_guards) - guess.count_bits) & lane_guards;
  const std::uint64_t keep_guess = (at_least >> 6) * 0x3F;
  const std::uint64_t smaller = (guess.count_bits & keep_guess) | (code.count_bits & ~keep_guess & ~lane_guards);
  const int common = static_cast<int>((smaller * lane_ones) >> lanes_sum_shift) & 0x7F;
  return Marks{exact, common - exact};
}

// One marker per position of the guess, sorted from exact down to none. An
// empty field matches an empty hole of the code, and nothing else.
MarkerList score_guess(const Code& code, const Guess& guess);

// True when every marker is exact, and for an empty list.
bool all_exact(MarkerList markers);
