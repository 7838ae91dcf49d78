#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "analysis.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

// A turn is judged against the turns before it, never its own marks.
TEST(Analysis, EachTurnIsJudgedAgainstTheTurnsBeforeIt) {
  const Solver solver(4);
  Round round(Settings{4, 10, false}, {1, 2, 3, 4});
  round.play({1, 1, 2, 2});
  round.play({3, 3, 3, 3});  // would have scored nothing against 1 1 2 2
  round.play({1, 2, 3, 4});
  Coach coach(solver);
  const std::vector<std::string> lines = lines_of(analyse_round(round, 1, solver, coach));
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0].substr(0, 49), "Round 1: won in 3 of 10 turns; the solver needs " +
                                        std::to_string(solver.turns_to_break({1, 2, 3, 4}, 10)));
  EXPECT_EQ(lines[1].substr(0, 20), "   1  R R G G  Xo.. ");
  EXPECT_EQ(lines[1].find("did not fit"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].substr(0, 20), "   2  Y Y Y Y  X... ");
  EXPECT_NE(lines[2].find(", did not fit the marks before"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3].substr(0, 33), "   3  R G Y B  XXXX  1 code left ");
  EXPECT_EQ(lines[4], "      code R G Y B");
}

// With empty holes in play an empty field is a value: a guess that fits
// the marks by that rule fits, though it would not where empties count
// for nothing.
TEST(Analysis, EmptyFieldsFitByTheBlanksRule) {
  const Variant blanks{6, false, true};
  const Solver solver(4, blanks);
  Round round(Settings{4, 10, false, blanks}, {1, no_peg, 2, 2});
  round.play({no_peg, no_peg, no_peg, no_peg});
  // As the code, it would have given the empty guess one exact mark too.
  round.play({no_peg, 3, 3, 3});
  Coach coach(solver);
  const std::vector<std::string> lines = lines_of(analyse_round(round, 1, solver, coach));
  ASSERT_GE(lines.size(), 3U);
  EXPECT_EQ(lines[1].substr(0, 20), "   1  - - - -  X... ") << lines[1];
  EXPECT_EQ(lines[2].substr(0, 20), "   2  - Y Y Y  o... ") << lines[2];
  EXPECT_EQ(lines[2].find("did not fit"), std::string::npos) << lines[2];
}

// A guess that tells no code left from another, and cannot win, loses
// exactly one turn, said as exact, whatever the setting; no cost, exact or
// estimated, is below nothing.
TEST(Coach, AGuessThatTellsNothingCostsExactlyOneTurnAndNoCostIsBelowNothing) {
  for (const Settings& settings : {Settings{4, 10}, Settings{5, 10}, Settings{4, 3, false, Variant{6, false, true}}}) {
    const Solver solver(settings.code_length, settings.variant);
    Coach coach(solver);
    std::mt19937 random(20261219U);
    for (int game = 0; game < 4; ++game) {
      const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
      Round round(settings, code);
      Guess guess = solver.codes()[random() % solver.codes().size()].unpacked();
      if (guess == code) {
        continue;
      }
      round.play(guess);
      if (!round.over()) {
        round.play(guess);
      }
      const std::vector<Coach::GuessCost> costs = coach.costs(round);
      for (const Coach::GuessCost& cost : costs) {
        EXPECT_GE(cost.turns, 0.0) << settings.variant.description();
      }
      if (costs.size() == 2) {
        EXPECT_DOUBLE_EQ(costs[1].turns, 1.0);
        EXPECT_TRUE(costs[1].exact);
        EXPECT_FALSE(costs[1].at_least);
        EXPECT_EQ(cost_text(costs[1].turns, costs[1].exact, costs[1].at_least), "+1.00");
      }
    }
  }
}

// What the guesses cost is an average; what a winner took besides is told
// as luck. Perfect play averages 5,625 turns over 1,296 codes with a sixth
// turn to spare; one colour four times costs 6,318 in all.
TEST(Analysis, TheSummaryTellsTheAverageCostFromTheLuck) {
  const Solver solver(4);
  Coach coach(solver);
  struct Case {
    Code code;
    std::vector<Code> guesses;
    std::string summary;
  };
  const std::vector<Case> cases = {
      {{1, 1, 2, 3}, {{1, 1, 2, 3}},
       "; on average the guesses cost +0.00 turns against perfect play's 4.34, and luck saved 3.34"},
      {{1, 1, 1, 1}, {{1, 1, 1, 1}},
       "; on average the guesses cost +0.53 turns against perfect play's 4.34, and luck saved 3.87"},
      {{1, 2, 3, 4}, {{1, 1, 1, 1}, {1, 1, 1, 1}},
       "; on average the guesses cost +1.53 turns against perfect play's 4.34"},
  };
  for (const Case& c : cases) {
    Round round(Settings{4, 10, false}, c.code);
    for (const Code& guess : c.guesses) {
      round.play(guess);
    }
    if (!round.won()) {
      round.abandon();
    }
    const std::string first = lines_of(analyse_round(round, 1, solver, coach)).front();
    const std::size_t from = first.find("; on average");
    ASSERT_NE(from, std::string::npos) << first;
    EXPECT_EQ(first.substr(from), c.summary);
  }
  // Estimates tell no luck.
  const Solver five(5);
  Coach estimating(five);
  Round round(Settings{5, 10, false}, {1, 2, 3, 4, 5});
  round.play({1, 2, 3, 4, 5});
  const std::string first = lines_of(analyse_round(round, 1, five, estimating)).front();
  const std::string summary = first.substr(first.find("; on average"));
  EXPECT_EQ(summary.substr(0, 32), "; on average the guesses cost ~+") << summary;
  EXPECT_EQ(summary.substr(36), " turns against perfect play (~ an estimate, within 0.75 a guess)") << summary;
}

}  // namespace
