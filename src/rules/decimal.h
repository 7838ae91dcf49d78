#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

// A whole number written in digits only, no sign and no spaces, of at most
// so many digits: the form of every number in a game ID and in the log.
inline bool read_decimal(std::string_view text, std::size_t most_digits, int& value) {
  if (text.empty() || text.size() > most_digits) {
    return false;
  }
  unsigned parsed = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, parsed);
  if (result.ec != std::errc{} || result.ptr != end) {
    return false;
  }
  value = static_cast<int>(parsed);
  return true;
}
