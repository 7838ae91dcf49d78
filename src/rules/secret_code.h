#pragma once

#include <cstdint>
#include <vector>

#include "minimal_standard_engine.h"
#include "pegs.h"
#include "uniform_int_distribution.h"
#include "variant.h"

// The row of pegs the player has to find, with the generator that draws it.
class SecretCode {
 public:
  // Seeds from the platform's non-deterministic source, read once.
  explicit SecretCode(int length, const Variant& variant = {});
  SecretCode(int length, std::uint32_t seed, const Variant& variant = {});
  // A code that is known in advance; draws nothing until generate().
  explicit SecretCode(const Code& code);

  // Replaces the code with length fresh pegs, continuing the stream.
  void generate();
  int next_peg();

  const Code& pegs() const { return pegs_; }
  int length() const { return length_; }
  const Variant& variant() const { return variant_; }
  const MinimalStandardEngine& engine() const { return engine_; }
  const UniformIntDistribution& distribution() const { return distribution_; }

 private:
  Code pegs_;
  UniformIntDistribution distribution_;
  MinimalStandardEngine engine_;
  int length_;
  Variant variant_;
};
