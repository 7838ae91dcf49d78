#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis.h"
#include "coach.h"
#include "sanitized.h"
#include "scoring.h"

namespace {

constexpr int infinite = 1 << 20;

// Perfect play over a few codes by brute force, in any variant: every code
// of the setting as a guess, then every one below it. Guesses that answer
// every code alike are tried once.
class SmallPosition {
 public:
  static constexpr int most_turns = 8;

  SmallPosition(const Solver& solver, const std::vector<int>& codes)
      : size_(static_cast<int>(codes.size())), known_((std::size_t{1} << codes.size()) * (most_turns + 1), -1) {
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

  std::uint32_t all() const { return (1U << size_) - 1; }

 private:
  static constexpr int win = -1;
  int size_;
  std::vector<std::vector<int>> kinds_;
  std::vector<int> known_;  // by mask and turns left; -1 where not yet known
};

struct Setting {
  int length;
  Variant variant;
};

// Every variant at four pegs, and a few at five and six with codes few
// enough for brute force.
std::vector<Setting> every_variant() {
  std::vector<Setting> settings;
  for (int colours = Variant::min_colours; colours <= Variant::max_colours; ++colours) {
    for (int flags = 0; flags < 4; ++flags) {
      settings.push_back(Setting{4, Variant{colours, (flags & 1) != 0, (flags & 2) != 0}});
    }
  }
  settings.push_back(Setting{5, Variant{4, false, false}});
  settings.push_back(Setting{5, Variant{6, false, true}});
  settings.push_back(Setting{6, Variant{3, false, false}});
  settings.push_back(Setting{6, Variant{4, false, true}});
  return settings;
}

struct Measured {
  double figure;  // perfect play's, by brute force
  Coach::GuessCost exact;  // the coach's
  Coach::GuessCost estimate;  // the estimate's alone
  std::string where;
};

// Positions a game can reach with between fewest and most codes, and a
// guess to measure there: a random code or one that fits.
std::vector<Measured> measured_positions(const Setting& setting, std::size_t fewest, std::size_t most, int wanted,
                                         bool exact, std::mt19937& random) {
  const Solver solver(setting.length, setting.variant);
  std::vector<Measured> found;
  if (solver.codes().size() <= most) {
    return found;  // too few colours for a code without repeats
  }
  Coach coach(solver);
  const int turns = 8;
  for (int trial = 0; trial < 2000 && static_cast<int>(found.size()) < wanted; ++trial) {
    const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
    Round round(Settings{setting.length, turns, false, setting.variant}, code);
    while (!round.over() && solver.consistent(clues_of(round)).size() > most) {
      round.play(solver.codes()[random() % solver.codes().size()].unpacked());
    }
    const std::vector<int> codes = solver.consistent(clues_of(round));
    if (round.over() || codes.size() < fewest || round.turns().size() + 2 > static_cast<std::size_t>(turns)) {
      continue;
    }
    const Guess measured = random() % 2 == 0 ? solver.codes()[random() % solver.codes().size()].unpacked()
                                             : solver.codes()[static_cast<std::size_t>(codes[random() % codes.size()])].unpacked();
    const int turns_left = turns - static_cast<int>(round.turns().size());
    round.play(measured);
    SmallPosition position(solver, codes);
    const int best = position.least_total(position.all(), turns_left);
    const int played = position.after(position.all(), SmallPosition::answers_of(solver, codes, measured), turns_left);
    if (best >= infinite || played >= infinite) {
      continue;
    }
    found.push_back(Measured{static_cast<double>(played - best) / static_cast<double>(codes.size()),
                             exact ? coach.costs(round).back() : Coach::GuessCost{},
                             exact ? Coach::GuessCost{} : coach.estimates(round).back(),
                             setting.variant.description() + ", " + std::to_string(setting.length) + " pegs, " +
                                 std::to_string(codes.size()) + " codes"});
  }
  return found;
}

// A few codes are judged exactly in every setting: the figure is perfect
// play's, found by brute force, and never below nothing.
TEST(Coach, FewCodesAreJudgedExactlyInEverySetting) {
  std::mt19937 random(20261219U);
  for (const Setting& setting : every_variant()) {
    const std::vector<Measured> found = measured_positions(setting, 3, 8, sanitized ? 1 : 3, true, random);
    for (const Measured& m : found) {
      EXPECT_TRUE(m.exact.exact) << m.where;
      EXPECT_FALSE(m.exact.at_least) << m.where;
      EXPECT_NEAR(m.exact.turns, m.figure, 1e-9) << m.where;
    }
    if (Solver(setting.length, setting.variant).codes().size() > 8) {
      EXPECT_FALSE(found.empty()) << setting.variant.description();
    }
  }
}

// Past those, an estimate in any setting is within the margin the analysis
// states of perfect play's figure, and never below nothing.
TEST(Coach, EstimatesStayWithinTheirMarginOfPerfectPlay) {
  std::mt19937 random(20261220U);
  double widest = 0;
  for (const Setting& setting : every_variant()) {
    for (const Measured& m : measured_positions(setting, 9, 11, sanitized ? 1 : 4, false, random)) {
      EXPECT_FALSE(m.estimate.exact) << m.where;
      EXPECT_GE(m.estimate.turns, 0.0) << m.where;
      EXPECT_LE(std::fabs(m.estimate.turns - m.figure), Coach::estimate_margin) << m.where;
      widest = std::max(widest, std::fabs(m.estimate.turns - m.figure));
    }
  }
  std::printf("widest %.3f\n", widest);
}

}  // namespace
