#pragma once

// The nearest whole number, halves away from zero, for any value a long
// long holds: what the C library's llround gives, without the maths
// library, which the game then need not load at start.
inline long long rounded(long double value) {
  const auto whole = static_cast<long long>(value);
  // Exact: a value less its whole part loses no bits.
  const long double rest = value - static_cast<long double>(whole);
  if (rest >= 0.5L) {
    return whole + 1;
  }
  if (rest <= -0.5L) {
    return whole - 1;
  }
  return whole;
}
