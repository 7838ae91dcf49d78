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

int SmallSearch::after(const Guess& guess, int turns_left) {
  const Answers answers = answers_of(PackedCode::of(guess));
  if (parts_of(all(), answers)[static_cast<std::size_t>(answers & 63)] == all()) {
    // It tells nothing: the same codes a turn later.
    const int later = least(all(), turns_left - 1);
    return later >= infinite ? infinite : count_of(all()) + later;
  }
  return after(all(), answers, turns_left);
}

int SmallSearch::lost_after(const Guess& guess, int turns_left) {
  return lost_after(all(), answers_of(PackedCode::of(guess)), turns_left);
}

std::array<std::uint32_t, 64> SmallSearch::parts_of(std::uint32_t mask, Answers answers) const {
  std::array<std::uint32_t, 64> parts{};
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const std::uint64_t answer = answers >> (6 * i) & 63;
    if ((mask >> i & 1U) != 0 && answer != win) {
      parts[static_cast<std::size_t>(answer)] |= 1U << i;
    }
  }
  return parts;
}

int SmallSearch::lost(std::uint32_t mask, int turns_left) {
  if (mask == 0) {
    return 0;
  }
  if (turns_left <= 0) {
    return count_of(mask);
  }
  if (least(mask, turns_left) < infinite) {
    return 0;
  }
  const auto known = lost_known_.find({mask, turns_left});
  if (known != lost_known_.end()) {
    return known->second;
  }
  int fewest = count_of(mask);
  for (const Answers answers : kinds_) {
    fewest = std::min(fewest, lost_after(mask, answers, turns_left));
  }
  lost_known_[{mask, turns_left}] = fewest;
  return fewest;
}

int SmallSearch::lost_after(std::uint32_t mask, Answers answers, int turns_left) {
  int lost_in_all = 0;
  for (const std::uint32_t part : parts_of(mask, answers)) {
    lost_in_all += lost(part, turns_left - 1);
  }
  return lost_in_all;
}

int SmallSearch::best_guess(int turns_left) {
  const int best = least(all(), turns_left);
  const int fewest = best < infinite ? 0 : lost(all(), turns_left);
  // The codes themselves first, then every code of the setting.
  std::vector<int> order = codes_;
  for (int index = 0; index < static_cast<int>(solver_.codes().size()); ++index) {
    order.push_back(index);
  }
  for (const int index : order) {
    const Answers answers = answers_of(solver_.codes()[static_cast<std::size_t>(index)]);
    if (best < infinite ? after(all(), answers, turns_left, best + 1) == best
                        : lost_after(all(), answers, turns_left) == fewest) {
      return index;
    }
  }
  return -1;
}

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
