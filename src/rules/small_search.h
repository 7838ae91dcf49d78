#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "solver.h"

// Perfect play over a few codes, in any setting: every code of the setting
// is tried as a guess, those that answer the codes alike once, and every
// set met is remembered. Few enough codes, in a setting of few enough,
// make that quicker than a frame.
class SmallSearch {
 public:
  static constexpr std::size_t most_codes = 8;
  // Guesses scored against codes, at most, in making one.
  static constexpr std::size_t most_scores = std::size_t{1} << 18;
  static constexpr int infinite = 1 << 20;

  static bool fits(const Solver& solver, std::size_t codes) {
    return codes <= most_codes && solver.codes().size() * codes <= most_scores;
  }

  // codes: indexes into the solver's codes, as fits allows.
  SmallSearch(const Solver& solver, const std::vector<int>& codes);

  // The least total turns over the codes, each counted from the next
  // guess, within turns_left; infinite where that cannot be done.
  int least_total(int turns_left) { return least(all(), turns_left); }
  // The same once the guess is played.
  int after(const Guess& guess, int turns_left);
  // Where the turns cannot break every code: the fewest codes that no play
  // breaks within them, from here and once the guess is played.
  int lost(int turns_left) { return lost(all(), turns_left); }
  int lost_after(const Guess& guess, int turns_left);
  // A best guess within the turns, by its index among the solver's codes:
  // of least total where the codes can all be broken, else of fewest lost;
  // one of the codes themselves where one of them is best.
  int best_guess(int turns_left);

 private:
  // A guess's answer to each code, six bits each, exact * 8 + colour only.
  using Answers = std::uint64_t;
  std::uint32_t all() const { return (1U << codes_.size()) - 1; }
  Answers answers_of(const PackedCode& guess) const;
  int least(std::uint32_t mask, int turns_left);
  // At or past the limit, any figure as large once it is known to be.
  int after(std::uint32_t mask, Answers answers, int turns_left, int limit = infinite);
  int lost(std::uint32_t mask, int turns_left);
  // What a search with two turns left measures.
  enum class TwoTurns { least_total, fewest_lost };
  // With two turns left: the least total, or the fewest codes lost.
  int two_turns(std::uint32_t mask, TwoTurns measure) const;
  int lost_after(std::uint32_t mask, Answers answers, int turns_left);
  // The codes of the mask a guess of these answers splits them into, by
  // answer, less the one it wins.
  std::array<std::uint32_t, 64> parts_of(std::uint32_t mask, Answers answers) const;

  const Solver& solver_;
  std::vector<int> codes_;
  std::vector<Answers> kinds_;  // one guess's answers of each kind
  std::vector<int> kind_codes_;  // the first code of each kind, by its index among the solver's codes
  std::map<std::pair<std::uint32_t, int>, int> known_;
  std::map<std::pair<std::uint32_t, int>, int> lost_known_;
};
