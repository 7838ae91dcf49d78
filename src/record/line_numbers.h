#pragma once

#include <string_view>

#include "decimal.h"

// The numbers of a line of the log, of a header and of a date.

// Every number in a line is at most nine digits: it fits an int.
inline bool read_int(std::string_view text, int& value) { return read_decimal(text, 9, value); }

// Two digits at p, as the time of every line is written.
inline bool two_digits(const char* p, int& value) {
  const unsigned tens = static_cast<unsigned>(p[0] - '0');
  const unsigned ones = static_cast<unsigned>(p[1] - '0');
  value = static_cast<int>(tens * 10 + ones);
  return tens < 10 && ones < 10;
}
