#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

// A whole number written in digits only, no sign and no spaces, of at most
// so many digits: the form of every number in a game ID and in the files
// the game keeps.
template <typename Number>
inline bool read_decimal(std::string_view text, std::size_t most_digits, Number& value) {
  // Never more digits than the type always holds. A log holds several
  // numbers a line: this loop costs a fraction of a general conversion.
  if (text.empty() || text.size() > most_digits ||
      text.size() > static_cast<std::size_t>(std::numeric_limits<Number>::digits10)) {
    return false;
  }
  Number parsed = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    parsed = static_cast<Number>(parsed * 10 + (c - '0'));
  }
  value = parsed;
  return true;
}
