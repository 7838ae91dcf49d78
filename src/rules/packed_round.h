#pragma once

#include <array>
#include <cstdint>

#include "round.h"

// A finished round in a few dozen bytes, for a session that keeps every
// round it played until it ends: a Round's vectors cost more than a
// kilobyte. The marks are not kept; unpacking scores each guess again.
class PackedRound {
 public:
  explicit PackedRound(const Round& round);
  Round unpacked() const;

 private:
  // A peg a nibble: its number plus one, so that no peg is 0.
  using Pegs = std::array<std::uint8_t, (Settings::max_code_length + 1) / 2>;
  static Pegs pack(const Code& pegs);
  Code unpack(const Pegs& pegs) const;

  std::uint32_t start_state_ = 1;
  Pegs code_{};
  std::array<Pegs, Settings::max_guesses_allowed> guesses_{};
  std::uint8_t turns_ = 0;
  std::uint8_t code_length_ = 0;
  std::uint8_t max_guesses_ = 0;
  std::uint8_t colours_ = 0;
  bool hard_ : 1;
  bool no_repeats_ : 1;
  bool blanks_ : 1;
  bool abandoned_ : 1;
  bool assisted_ : 1;
  bool replay_ : 1;
};
