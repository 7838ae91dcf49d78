#include "secret_code.h"

#include <algorithm>
#include <random>

#include "colours.h"

namespace {

std::uint32_t read_random_source() {
  std::random_device source("default");
  return static_cast<std::uint32_t>(source());
}

}  // namespace

SecretCode::SecretCode(int length, const Variant& variant) : SecretCode(length, read_random_source(), variant) {}

SecretCode::SecretCode(int length, std::uint32_t seed, const Variant& variant)
    // With empty holes, 0 draws one, below the first colour.
    : distribution_(variant.lowest_value(), first_peg.number() + variant.colours - 1),
      engine_(seed),
      length_(length),
      variant_(variant) {}

SecretCode::SecretCode(const Code& code)
    : pegs_(code),
      distribution_(first_peg.number(), first_peg.number() + Variant::default_colours - 1),
      length_(static_cast<int>(code.size())) {}

void SecretCode::generate() {
  pegs_.clear();
  // A setting that cannot be drawn without repeats is refused before play;
  // here it only must not hang.
  const bool distinct = variant_.no_repeats && (variant_.blanks || variant_.colours >= length_);
  while (static_cast<int>(pegs_.size()) < length_) {
    const int value = distribution_(engine_);
    const PegColor peg = value < first_peg.number() ? no_peg : PegColor(value);
    // Without repeats a colour drawn before is drawn again; empty holes
    // are no colour and may be several.
    if (distinct && peg != no_peg && std::find(pegs_.begin(), pegs_.end(), peg) != pegs_.end()) {
      continue;
    }
    pegs_.push_back(peg);
  }
}

int SecretCode::next_peg() { return distribution_(engine_); }
