#include "secret_code.h"

#include <random>

#include "colours.h"

namespace {

std::uint32_t read_random_source() {
  std::random_device source("default");
  return static_cast<std::uint32_t>(source());
}

}  // namespace

SecretCode::SecretCode(int length) : SecretCode(length, read_random_source()) {}

SecretCode::SecretCode(int length, std::uint32_t seed)
    : distribution_(first_peg.number(), last_peg.number()), engine_(seed), length_(length) {}

SecretCode::SecretCode(const Code& code)
    : pegs_(code), distribution_(first_peg.number(), last_peg.number()), length_(static_cast<int>(code.size())) {}

void SecretCode::generate() {
  pegs_.clear();
  for (int position = 0; position < length_; ++position) {
    pegs_.push_back(PegColor(distribution_(engine_)));
  }
}

int SecretCode::next_peg() { return distribution_(engine_); }
