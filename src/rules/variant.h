#pragma once

#include <string>

#include "translation.h"

// What sets one puzzle apart from another beyond its size: how many
// colours are in play, whether a colour may repeat in the code, and
// whether a hole of the code may stay empty.
struct Variant {
  static constexpr int min_colours = 2;
  static constexpr int max_colours = 8;
  static constexpr int default_colours = 6;

  int colours = default_colours;
  bool no_repeats = false;
  bool blanks = false;

  bool is_default() const { return colours == default_colours && !no_repeats && !blanks; }
  // The peg numbers in play, from the empty hole's 0 where there are blanks.
  int lowest_value() const { return blanks ? 0 : 1; }
  // The two switches as one number, 0 to 3.
  int flags() const { return (no_repeats ? 1 : 0) + (blanks ? 2 : 0); }
  // The whole variant as one number, 0 to 27.
  int number() const { return (colours - min_colours) * 4 + flags(); }
  bool operator==(const Variant& other) const {
    return colours == other.colours && no_repeats == other.no_repeats && blanks == other.blanks;
  }
  bool operator!=(const Variant& other) const { return !(*this == other); }
  bool operator<(const Variant& other) const {
    if (colours != other.colours) {
      return colours < other.colours;
    }
    if (no_repeats != other.no_repeats) {
      return no_repeats < other.no_repeats;
    }
    return blanks < other.blanks;
  }

  // "6 colors, repeats allowed", "8 colors, no repeats, blanks".
  std::string description() const {
    const std::string count = std::to_string(colours);
    return fill(no_repeats ? (blanks ? tr("{1} colors, no repeats, blanks") : tr("{1} colors, no repeats"))
                           : (blanks ? tr("{1} colors, repeats allowed, blanks") : tr("{1} colors, repeats allowed")),
                {count});
  }
  // The description after a comma, where a text names the variant only
  // when it is not the first game's; empty for that one.
  std::string named_after_comma() const { return is_default() ? "" : ", " + description(); }
};
