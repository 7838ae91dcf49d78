#pragma once

#include <cstdint>
#include <vector>

// A peg's colour by its number: 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 white, 7 cyan, 8 orange; or no peg, where a field was left
// empty (or, where the code may have them, a hole left empty). Made from
// its number, so that a code in a table reads as one; the number is read
// back only on purpose.
class PegColor {
 public:
  constexpr PegColor() = default;
  // Not explicit: codes are written as rows of numbers.
  constexpr PegColor(int number) : number_(static_cast<std::int8_t>(number)) {}
  constexpr int number() const { return number_; }

  constexpr bool operator==(PegColor other) const { return number_ == other.number_; }
  constexpr bool operator!=(PegColor other) const { return number_ != other.number_; }
  constexpr bool operator<(PegColor other) const { return number_ < other.number_; }

 private:
  std::int8_t number_ = -1;
};

// The one "no peg", in guesses and packed codes alike.
inline constexpr PegColor no_peg{};

// A marker, in the order a marker list is sorted: exact first.
enum class Marker : std::int8_t { none = 0, colour_only = 1, exact = 2 };

using Code = std::vector<PegColor>;
using Guess = std::vector<PegColor>;
using MarkerList = std::vector<Marker>;
