#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "guess_cost.h"

// The figures the coach's search found, or gave up on, each under a number
// made of its position, guess and turns. Coaches on several threads may
// share one: players open alike round after round, a search repeated costs
// what the first did, and one coach's work spares the others'. They are
// kept up to a bound, so that a long session's memory stays flat: once it is
// reached they are given up and kept again from there, since the openings a
// player repeats are met again soon.
class SearchedFigures {
 public:
  static constexpr std::size_t most_kept = 1024;

  // Nothing where it was never searched for; an empty figure where the
  // search gave up.
  std::optional<std::optional<GuessCost>> find(std::uint64_t key) const;
  // The first figure kept under a number stays.
  void add(std::uint64_t key, const std::optional<GuessCost>& figure);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, std::optional<GuessCost>> figures_;
};
