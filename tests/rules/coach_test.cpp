#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "small_search.h"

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

// What brute force says of one guess at a position a game reached, with
// few turns left: the least total before and after it, the codes it leaves
// that no play breaks in time, and the guesses that do best.
struct Bound {
  Round round;
  std::vector<int> codes;
  int turns_left;
  Guess measured;
};

// Positions of fewest to most codes, with one to three turns left in the
// horizon the coach judges within; the guess to measure is a random code
// or one that fits.
std::vector<Bound> bound_positions(const Setting& setting, std::size_t fewest, std::size_t most, int wanted,
                                   std::mt19937& random) {
  const Solver solver(setting.length, setting.variant);
  std::vector<Bound> found;
  if (solver.codes().size() <= most) {
    return found;
  }
  const Coach coach(solver);
  for (int trial = 0; trial < 4000 && static_cast<int>(found.size()) < wanted; ++trial) {
    const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
    std::vector<Code> guesses;
    std::vector<Clue> clues;
    while (solver.consistent(clues).size() > most && guesses.size() < 6) {
      guesses.push_back(solver.codes()[random() % solver.codes().size()].unpacked());
      clues.push_back(Clue{guesses.back(), marks_of(score_guess(code, guesses.back()))});
      if (guesses.back() == code) {
        break;
      }
    }
    const std::vector<int> codes = solver.consistent(clues);
    if (codes.size() < fewest || codes.size() > most || (!guesses.empty() && guesses.back() == code)) {
      continue;
    }
    // The round's own turns: one to three more than played, or fewer than
    // five, where the coach judges within five.
    const int turns = std::clamp(static_cast<int>(guesses.size()) + 1 + static_cast<int>(random() % 3), 1, 15);
    Round round(Settings{setting.length, turns, false, setting.variant}, code);
    for (const Code& guess : guesses) {
      round.play(guess);
    }
    const int turns_left = coach.horizon(round.settings()) - static_cast<int>(guesses.size());
    if (turns_left > 3 || round.over()) {
      continue;
    }
    const Guess measured = random() % 2 == 0 ? solver.codes()[random() % solver.codes().size()].unpacked()
                                             : solver.codes()[static_cast<std::size_t>(codes[random() % codes.size()])].unpacked();
    round.play(measured);
    found.push_back(Bound{round, codes, turns_left, measured});
  }
  return found;
}

// Where the turns left bind, a figure is exact only in the measure the
// summary names: the least total within them. A guess after which no play
// breaks every code there is said to leave codes the turns left cannot all
// break, with how many at best, and no figure in turns; the better guess is
// a best one, of the codes still possible where one of them is, and leaves
// what it is said to. Brute force says each, in every setting.
TEST(Coach, TurnsThatBindAreJudgedAsBruteForceJudgesThem) {
  std::mt19937 random(20261223U);
  int unbreakable = 0;
  int figured = 0;
  for (const Setting& setting : every_setting()) {
    const Solver solver(setting.length, setting.variant);
    Coach coach(solver);
    for (const Bound& b : bound_positions(setting, 2, sanitized ? 9 : 13, sanitized ? 2 : 6, random)) {
      const std::string where = setting.variant.description() + ", " + std::to_string(setting.length) + " pegs, " +
                                std::to_string(b.codes.size()) + " codes, " + std::to_string(b.turns_left) +
                                " turns left";
      SmallPosition position(solver, b.codes);
      const std::vector<int> answers = SmallPosition::answers_of(solver, b.codes, b.measured);
      const int best = position.least_total(position.all(), b.turns_left);
      const int lost = position.lost_after(position.all(), answers, b.turns_left);
      const Coach::GuessCost cost = coach.costs(b.round).back();
      ASSERT_EQ(cost.unbreakable, lost > 0) << where;
      if (lost > 0) {
        ++unbreakable;
        EXPECT_TRUE(cost.exact) << where;
        // Counted wherever the codes are few or two turns or fewer follow.
        if (b.codes.size() <= SmallSearch::most_codes || b.turns_left <= 3) {
          EXPECT_EQ(cost.lost, lost) << where;
        }
        // Known wherever the codes are few or two turns are left, and never
        // said where it is not so.
        if (b.codes.size() <= SmallSearch::most_codes || b.turns_left <= 2) {
          EXPECT_EQ(cost.past_breaking, best >= SmallPosition::infinite) << where;
        }
        EXPECT_TRUE(!cost.past_breaking || best >= SmallPosition::infinite) << where;
      } else if (cost.exact) {
        ++figured;
        const double expected = static_cast<double>(position.played(answers, b.turns_left) - best) /
                                static_cast<double>(b.codes.size());
        if (cost.at_least) {
          EXPECT_GE(expected + 1e-9, cost.turns) << where;
        } else {
          EXPECT_NEAR(cost.turns, expected, 1e-9) << where;
        }
      }
      // The better guess, where one is named as best.
      const bool costly = cost.unbreakable || cost.turns > 0;
      if (!costly || !cost.better_exact) {
        continue;
      }
      ASSERT_GE(cost.better, 0) << where;
      const Guess better = solver.codes()[static_cast<std::size_t>(cost.better)].unpacked();
      const std::vector<int> better_answers = SmallPosition::answers_of(solver, b.codes, better);
      if (best < SmallPosition::infinite) {
        EXPECT_EQ(position.played(better_answers, b.turns_left), best) << where;
      } else {
        EXPECT_EQ(position.lost_after(position.all(), better_answers, b.turns_left),
                  position.lost(position.all(), b.turns_left))
            << where;
      }
      // One of the codes still possible where one of them is best.
      const bool among = std::find(b.codes.begin(), b.codes.end(), cost.better) != b.codes.end();
      bool one_is_best = false;
      for (const int code : b.codes) {
        const Guess guess = solver.codes()[static_cast<std::size_t>(code)].unpacked();
        const std::vector<int> code_answers = SmallPosition::answers_of(solver, b.codes, guess);
        one_is_best = one_is_best || (best < SmallPosition::infinite
                                          ? position.played(code_answers, b.turns_left) == best
                                          : position.lost_after(position.all(), code_answers, b.turns_left) ==
                                                position.lost(position.all(), b.turns_left));
      }
      EXPECT_EQ(among, one_is_best) << where;
    }
  }
  EXPECT_GT(unbreakable, sanitized ? 3 : 20);
  EXPECT_GT(figured, sanitized ? 3 : 20);
}

// The better guess of a round's analysis leaves what it says, at most and
// on average, beside the guess played, as a brute-force count over the
// codes that fit the marks before; at four pegs and in a variant.
TEST(Coach, TheBetterGuessLeavesWhatItSays) {
  std::mt19937 random(20261224U);
  int named = 0;
  for (const Setting& setting : {Setting{4, Variant{}}, Setting{4, Variant{5, false, true}}}) {
    const Solver solver(setting.length, setting.variant);
    Coach coach(solver);
    for (int game = 0; game < (sanitized ? 3 : 10); ++game) {
      const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
      const int turns = 3 + static_cast<int>(random() % 8);
      Round round(Settings{setting.length, turns, false, setting.variant}, code);
      while (!round.over()) {
        const std::vector<int> fitting = solver.consistent(clues_of(round));
        round.play(game % 2 == 0 ? solver.codes()[random() % solver.codes().size()].unpacked()
                                 : solver.codes()[static_cast<std::size_t>(fitting[random() % fitting.size()])].unpacked());
      }
      const RoundFigures figures = analysis_figures(round, solver, coach);
      std::vector<Clue> before;
      for (std::size_t turn = 0; turn < round.turns().size(); ++turn) {
        // The codes that fit, by scoring every code against every clue.
        std::vector<Code> fits;
        for (const PackedCode& packed : solver.codes()) {
          bool all = true;
          for (const Clue& clue : before) {
            all = all && marks_of(score_guess(packed.unpacked(), clue.guess)) == clue.marks;
          }
          if (all) {
            fits.push_back(packed.unpacked());
          }
        }
        const auto counted = [&](const Guess& guess) {
          std::map<std::pair<int, int>, int> sizes;
          for (const Code& fit : fits) {
            const Marks marks = marks_of(score_guess(fit, guess));
            if (marks.exact != setting.length) {
              ++sizes[{marks.exact, marks.colour_only}];
            }
          }
          int most = 0;
          double squares = 0;
          for (const auto& size : sizes) {
            most = std::max(most, size.second);
            squares += static_cast<double>(size.second) * size.second;
          }
          return std::pair<int, double>{most, squares / static_cast<double>(fits.size())};
        };
        const TurnFigures& figure = figures.turns[turn];
        const std::pair<int, double> played = counted(round.turns()[turn].guess);
        EXPECT_EQ(static_cast<int>(figure.most_left), played.first);
        EXPECT_NEAR(figure.average_tenths / 10.0, played.second, 0.051);
        if (figure.better_pegs != 0) {
          ++named;
          Code better;
          for (int peg = 0; peg < setting.length; ++peg) {
            better.push_back(PegColor(static_cast<int>(figure.better_pegs >> (4 * peg) & 15) - 1));
          }
          const std::pair<int, double> leaves = counted(better);
          EXPECT_EQ(static_cast<int>(figure.better_most), leaves.first);
          EXPECT_NEAR(figure.better_average_tenths / 10.0, leaves.second, 0.051);
          const std::string text = analysis_text(round, 1, figures);
          EXPECT_NE(text.find("better" + std::string(figure.better_exact != 0 ? " " : ", by estimate, ") +
                              initials_of(better)),
                    std::string::npos)
              << text;
        }
        before.push_back(clues_of(round)[turn]);
      }
    }
  }
  EXPECT_GT(named, 5);
}

// Past the few codes searched whole, the better guess the exact search
// names in a ten-turn round is a best one, and one of the codes still
// possible where one of them is best: brute force says which are.
TEST(Coach, TheSearchsBetterGuessIsOneThePlayerCouldHaveTyped) {
  const Solver solver(4);
  Coach coach(solver);
  std::mt19937 random(20261228U);
  int checked = 0;
  int typed = 0;
  for (int trial = 0; trial < 20000 && checked < (sanitized ? 3 : 60); ++trial) {
    const Code code = solver.codes()[random() % 1296].unpacked();
    Round round(Settings{4, 10, false}, code);
    while (!round.over() && solver.consistent(clues_of(round)).size() > 12) {
      round.play(solver.codes()[random() % 1296].unpacked());
    }
    const std::vector<int> codes = solver.consistent(clues_of(round));
    if (round.over() || codes.size() <= SmallSearch::most_codes || round.turns().size() < 2 ||
        round.turns().size() > 6) {
      continue;
    }
    const int turns_left = 10 - static_cast<int>(round.turns().size());
    round.play(solver.codes()[random() % 1296].unpacked());
    const Coach::GuessCost cost = coach.costs(round).back();
    if (!cost.better_exact || cost.unbreakable || cost.turns <= 0) {
      continue;
    }
    SmallPosition position(solver, codes);
    const int best = position.least_total(position.all(), turns_left);
    const Guess better = solver.codes()[static_cast<std::size_t>(cost.better)].unpacked();
    EXPECT_EQ(position.played(SmallPosition::answers_of(solver, codes, better), turns_left), best);
    bool one_is_best = false;
    for (const int index : codes) {
      const Guess guess = solver.codes()[static_cast<std::size_t>(index)].unpacked();
      one_is_best = one_is_best || position.played(SmallPosition::answers_of(solver, codes, guess), turns_left) == best;
    }
    const bool among = std::find(codes.begin(), codes.end(), cost.better) != codes.end();
    EXPECT_EQ(among, one_is_best) << codes.size() << " codes";
    typed += among ? 1 : 0;
    ++checked;
  }
  EXPECT_GE(checked, sanitized ? 3 : 12);
  EXPECT_GT(typed, 0);
}

}  // namespace
