#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "scoring.h"
#include "solver.h"

// The tests' own oracle of perfect play, written apart from the program's
// searches: perfect play over a few codes by brute force, in any variant: every code
// of the setting as a guess, then every one below it. Guesses that answer
// every code alike are tried once.
class SmallPosition {
 public:
  static constexpr int most_turns = 8;
  static constexpr int infinite = 1 << 20;

  SmallPosition(const Solver& solver, const std::vector<int>& codes)
      : size_(static_cast<int>(codes.size())),
        known_((std::size_t{1} << codes.size()) * (most_turns + 1), -1),
        lost_(known_.size(), -1) {
    std::map<std::vector<int>, int> seen;
    for (const PackedCode& guess : solver.codes()) {
      std::vector<int> answers;
      for (int code : codes) {
        const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(code)], guess);
        answers.push_back(marks.exact == solver.length() ? win : marks.exact * 8 + marks.colour_only);
      }
      seen.emplace(answers, 0);
    }
    for (const auto& entry : seen) {
      kinds_.push_back(entry.first);
    }
  }

  // The answers of a guess to the position's codes.
  static std::vector<int> answers_of(const Solver& solver, const std::vector<int>& codes, const Guess& guess) {
    std::vector<int> answers;
    for (int code : codes) {
      const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(code)], PackedCode::of(guess));
      answers.push_back(marks.exact == solver.length() ? win : marks.exact * 8 + marks.colour_only);
    }
    return answers;
  }

  // The least total turns over the codes in the mask within turns_left.
  int least_total(std::uint32_t mask, int turns_left) {
    const int n = __builtin_popcount(mask);
    if (n == 0) {
      return 0;
    }
    if (turns_left <= 0) {
      return infinite;
    }
    const int& known = known_[static_cast<std::size_t>(mask) * (most_turns + 1) + static_cast<std::size_t>(turns_left)];
    if (known >= 0) {
      return known;
    }
    int best = infinite;
    for (const std::vector<int>& answers : kinds_) {
      best = std::min(best, after(mask, answers, turns_left, best));
    }
    known_[static_cast<std::size_t>(mask) * (most_turns + 1) + static_cast<std::size_t>(turns_left)] = best;
    return best;
  }

  // The least total once a guess of these answers is played; anything at
  // or past the limit once it is known to reach it.
  int after(std::uint32_t mask, const std::vector<int>& answers, int turns_left, int limit = infinite) {
    // By answer, exact * 8 + colour only.
    std::array<std::uint32_t, 64> parts{};
    for (int i = 0; i < size_; ++i) {
      if ((mask >> i & 1U) != 0 && answers[static_cast<std::size_t>(i)] != win) {
        parts[static_cast<std::size_t>(answers[static_cast<std::size_t>(i)])] |= 1U << i;
      }
    }
    // Each part of m codes takes 2m - 1 turns at least: the first guess of
    // one that wins it, one more for each of the others.
    int least = __builtin_popcount(mask);
    for (const std::uint32_t part : parts) {
      if (part == mask) {
        return infinite;  // it tells nothing
      }
      if (part != 0) {
        least += 2 * __builtin_popcount(part) - 1;
      }
    }
    if (least >= limit) {
      return least;
    }
    int cost = __builtin_popcount(mask);
    for (const std::uint32_t part : parts) {
      if (part != 0) {
        cost = std::min(infinite, cost + least_total(part, turns_left - 1));
      }
    }
    return cost;
  }

  // The fewest codes of the mask that no play breaks within turns_left:
  // every strategy tried, as above.
  int lost(std::uint32_t mask, int turns_left) {
    if (mask == 0) {
      return 0;
    }
    if (turns_left <= 0) {
      return __builtin_popcount(mask);
    }
    int& known = lost_[static_cast<std::size_t>(mask) * (most_turns + 1) + static_cast<std::size_t>(turns_left)];
    if (known >= 0) {
      return known;
    }
    int fewest = __builtin_popcount(mask);
    for (const std::vector<int>& answers : kinds_) {
      fewest = std::min(fewest, lost_after(mask, answers, turns_left));
    }
    lost_[static_cast<std::size_t>(mask) * (most_turns + 1) + static_cast<std::size_t>(turns_left)] = fewest;
    return fewest;
  }

  // The same once a guess of these answers is played.
  int lost_after(std::uint32_t mask, const std::vector<int>& answers, int turns_left) {
    std::array<std::uint32_t, 64> parts{};
    for (int i = 0; i < size_; ++i) {
      if ((mask >> i & 1U) != 0 && answers[static_cast<std::size_t>(i)] != win) {
        parts[static_cast<std::size_t>(answers[static_cast<std::size_t>(i)])] |= 1U << i;
      }
    }
    int lost_in_all = 0;
    for (const std::uint32_t part : parts) {
      lost_in_all += lost(part, turns_left - 1);
    }
    return lost_in_all;
  }

  // The least total once a guess is played, a guess that tells nothing
  // included: the same codes a turn later.
  int played(const std::vector<int>& answers, int turns_left) {
    bool alike = true;
    for (int i = 0; i < size_; ++i) {
      alike = alike && answers[static_cast<std::size_t>(i)] == answers.front() && answers.front() != win;
    }
    if (alike) {
      const int later = least_total(all(), turns_left - 1);
      return later >= infinite ? infinite : size_ + later;
    }
    return after(all(), answers, turns_left);
  }

  std::uint32_t all() const { return (1U << size_) - 1; }

 private:
  static constexpr int win = -1;
  int size_;
  std::vector<std::vector<int>> kinds_;
  std::vector<int> known_;  // by mask and turns left; -1 where not yet known
  std::vector<int> lost_;  // the same for the codes lost
};
