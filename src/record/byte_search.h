#pragma once

#include <cstdint>
#include <cstring>

inline bool is_little_endian() {
  const std::uint16_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// The first of two bytes from p on, or end: eight bytes at a time, since a
// log's every line is split at a dozen places and a call to a search for
// each costs more than the bytes it passes over.
inline const char* first_of(const char* p, const char* end, char a, char b) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const std::uint64_t as = ones * static_cast<unsigned char>(a);
  const std::uint64_t bs = ones * static_cast<unsigned char>(b);
  for (; end - p >= 8; p += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t x = word ^ as;
    const std::uint64_t y = word ^ bs;
    // A byte's high bit where it is zero; a borrow can mark bytes above
    // the first zero too, but never one below it.
    const std::uint64_t found = (((x - ones) & ~x) | ((y - ones) & ~y)) & highs;
    if (found != 0) {
      // The lowest marked byte, counted from the first in memory: the
      // isolated bit times a ladder of byte values leaves its index on top.
      const std::uint64_t lowest = (found & (~found + 1)) >> 7;
      if (is_little_endian()) {
        return p + ((lowest * 0x0001020304050607ULL) >> 56);
      }
      break;
    }
  }
  while (p < end && *p != a && *p != b) {
    ++p;
  }
  return p;
}
