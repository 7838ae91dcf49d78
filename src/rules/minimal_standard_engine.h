#pragma once

#include <cstdint>

// The multiplicative congruential generator 16807 * x mod (2^31 - 1),
// stepped in 32 bits without ever forming a wider product.
class MinimalStandardEngine {
 public:
  static constexpr std::uint32_t modulus = 2147483647U;
  static constexpr std::uint32_t multiplier = 16807U;
  static constexpr std::uint32_t min_output = 1U;
  static constexpr std::uint32_t max_output = modulus - 1U;

  MinimalStandardEngine() = default;
  explicit MinimalStandardEngine(std::uint32_t seed) { this->seed(seed); }

  void seed(std::uint32_t value);
  std::uint32_t operator()();
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = 1U;
};
