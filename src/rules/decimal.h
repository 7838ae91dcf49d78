#pragma once

#include <cstddef>
#include <string_view>

// A whole number written in digits only, no sign and no spaces, of at most
// so many digits: the form of every number in a game ID and in the log.
inline bool read_decimal(std::string_view text, std::size_t most_digits, int& value) {
  // Nine digits at most, so that the value always fits. A log holds
  // several numbers a line: this loop costs a fraction of a general
  // conversion.
  if (text.empty() || text.size() > most_digits || text.size() > 9) {
    return false;
  }
  int parsed = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    parsed = parsed * 10 + (c - '0');
  }
  value = parsed;
  return true;
}
