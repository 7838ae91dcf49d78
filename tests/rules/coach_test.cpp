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
#include "small_position.h"
#include "scoring.h"

namespace {

struct Setting {
  int length;
  Variant variant;
};

// Every variant at four pegs, and a few at five and six with codes few
// enough for brute force.
std::vector<Setting> every_setting() {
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
    if (best >= SmallPosition::infinite || played >= SmallPosition::infinite) {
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
  for (const Setting& setting : every_setting()) {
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
  for (const Setting& setting : every_setting()) {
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
