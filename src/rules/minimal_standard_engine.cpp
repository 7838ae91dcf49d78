/*
 * Seeding folds a value into 1 to modulus - 1, and each step returns the new state as its output.
 */
#include "minimal_standard_engine.h"

void MinimalStandardEngine::seed(std::uint32_t value) {
  const std::uint32_t reduced = value % modulus;
  // Zero would stay zero at every step, so it starts from 1.
  state_ = reduced == 0U ? 1U : reduced;
}

std::uint32_t MinimalStandardEngine::operator()() {
  // Schrage's method: modulus = multiplier * quotient + remainder.
  constexpr std::uint32_t quotient = 127773U;
  constexpr std::uint32_t remainder = 2836U;
  const std::uint32_t hi = state_ / quotient;
  const std::uint32_t lo = state_ % quotient;
  const std::uint32_t m1 = multiplier * lo;
  const std::uint32_t m2 = remainder * hi;
  state_ = m1 >= m2 ? m1 - m2 : m1 + modulus - m2;
  return state_;
}
