#pragma once

#include <cstdint>

#include "minimal_standard_engine.h"

// Uniform integers over [lower, upper], drawn from the engine by scaling and
// rejection. Written out here rather than taken from the standard library
// because the standard leaves that algorithm open, and the codes a seed gives
// must be the same everywhere.
class UniformIntDistribution {
 public:
  UniformIntDistribution() = default;
  UniformIntDistribution(int lower, int upper) : lower_(lower), upper_(upper) {}

  int lower() const { return lower_; }
  int upper() const { return upper_; }

  // Any callable that yields engine outputs in [1, 2147483646] will do.
  template <typename Engine>
  int operator()(Engine& engine) const {
    const auto range = static_cast<std::uint32_t>(upper_) - static_cast<std::uint32_t>(lower_);
    return static_cast<int>(draw(engine, range) + static_cast<std::uint32_t>(lower_));
  }

 private:
  static constexpr std::uint32_t engine_span =
      MinimalStandardEngine::max_output - MinimalStandardEngine::min_output;

  // A value in [0, range].
  template <typename Engine>
  static std::uint32_t draw(Engine& engine, std::uint32_t range) {
    if (range < engine_span) {
      const std::uint32_t buckets = range + 1U;
      const std::uint32_t scale = engine_span / buckets;
      const std::uint32_t past = buckets * scale;
      std::uint32_t offset = 0;
      do {
        offset = static_cast<std::uint32_t>(engine()) - MinimalStandardEngine::min_output;
      } while (offset >= past);
      return offset / scale;
    }
    if (range == engine_span) {
      return static_cast<std::uint32_t>(engine()) - MinimalStandardEngine::min_output;
    }
    // Wider than one output: combine a high part with one more output, and
    // reject the combinations that overflow or fall beyond the range.
    constexpr std::uint32_t outputs = engine_span + 1U;
    std::uint32_t value = 0;
    std::uint32_t high = 0;
    do {
      high = outputs * draw(engine, range / outputs);
      value = high + (static_cast<std::uint32_t>(engine()) - MinimalStandardEngine::min_output);
    } while (value > range || value < high);
    return value;
  }

  int lower_ = 0;
  int upper_ = 2147483647;
};
