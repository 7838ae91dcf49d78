#include "small_search.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "scoring.h"

namespace {

// The answer that wins, apart from every other.
constexpr std::uint64_t win = 63;

int count_of(std::uint32_t mask) { return static_cast<int>(std::bitset<32>(mask).count()); }

}  // namespace

SmallSearch::SmallSearch(const Solver& solver, const std::vector<int>& codes) : solver_(solver), codes_(codes) {
  kinds_.reserve(solver.codes().size());
  for (const PackedCode& guess : solver.codes()) {
    kinds_.push_back(answers_of(guess));
  }
  std::sort(kinds_.begin(), kinds_.end());
  kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
}

SmallSearch::Answers SmallSearch::answers_of(const PackedCode& guess) const {
  Answers answers = 0;
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const Marks marks = score_packed(solver_.codes()[static_cast<std::size_t>(codes_[i])], guess);
    const std::uint64_t answer =
        marks.exact == solver_.length() ? win : static_cast<std::uint64_t>(marks.exact * 8 + marks.colour_only);
    answers |= answer << (6 * i);
  }
  return answers;
}

int SmallSearch::after(const Guess& guess, int turns_left) { return after(all(), answers_of(PackedCode::of(guess)), turns_left); }

int SmallSearch::least(std::uint32_t mask, int turns_left) {
  if (mask == 0) {
    return 0;
  }
  if (turns_left <= 0) {
    return infinite;
  }
  const auto known = known_.find({mask, turns_left});
  if (known != known_.end()) {
    return known->second;
  }
  int best = infinite;
  for (const Answers answers : kinds_) {
    best = std::min(best, after(mask, answers, turns_left, best));
  }
  known_[{mask, turns_left}] = best;
  return best;
}

int SmallSearch::after(std::uint32_t mask, Answers answers, int turns_left, int limit) {
  // By answer, exact * 8 + colour only.
  std::array<std::uint32_t, 64> parts{};
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const std::uint64_t answer = answers >> (6 * i) & 63;
    if ((mask >> i & 1U) != 0 && answer != win) {
      parts[static_cast<std::size_t>(answer)] |= 1U << i;
    }
  }
  // A part of m codes takes 2m - 1 turns at least: one guess may win one
  // of them, each other takes two or more. Past the limit, that will do.
  int least = count_of(mask);
  for (const std::uint32_t part : parts) {
    if (part == mask) {
      return infinite;  // it tells nothing
    }
    least += part != 0 ? 2 * count_of(part) - 1 : 0;
  }
  if (least >= limit) {
    return least;
  }
  int cost = count_of(mask);
  for (const std::uint32_t part : parts) {
    if (part != 0) {
      cost = std::min(infinite, cost + this->least(part, turns_left - 1));
    }
  }
  return cost;
}
