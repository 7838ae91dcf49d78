#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "analysis.h"

namespace {

std::vector<std::string> every_line_of(const std::string& text) {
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

// The round's line, a line a turn and the code's: without the lines under
// a turn that tell of a better guess.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : every_line_of(text)) {
    if (line.compare(0, 8, "        ") != 0) {
      lines.push_back(line);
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

// A guess that tells no code left from another, and cannot win, loses a
// turn, and says so in words. Exactly one where the turns left are more
// than the codes, or the table of the first guesses says it; at least one
// where no search was made; and with one turn after it, all but one code
// go unbroken. No cost, exact or estimated, is below nothing.
TEST(Coach, AGuessThatTellsNothingCostsATurnAndNoCostIsBelowNothing) {
  enum class Said { one, at_least_one, unbreakable };
  struct Case {
    Settings settings;
    Said said;
    const char* text;
  };
  const std::vector<Case> cases = {
      {Settings{4, 10}, Said::one, "  +1.00, told nothing new"},
      {Settings{5, 10}, Said::at_least_one, "  >=+1.00, told nothing new"},
      {Settings{4, 3, false, Variant{6, false, true}}, Said::unbreakable, " at best), and told nothing new"},
  };
  for (const Case& c : cases) {
    const Solver solver(c.settings.code_length, c.settings.variant);
    Coach coach(solver);
    std::mt19937 random(20261219U);
    int checked = 0;
    for (int game = 0; game < 4; ++game) {
      const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
      Round round(c.settings, code);
      Guess guess = solver.codes()[random() % solver.codes().size()].unpacked();
      if (guess == code) {
        continue;
      }
      round.play(guess);
      round.play(guess);
      const std::vector<Coach::GuessCost> costs = coach.costs(round);
      for (const Coach::GuessCost& cost : costs) {
        EXPECT_GE(cost.turns, 0.0) << c.settings.variant.description();
      }
      ASSERT_EQ(costs.size(), 2U);
      const std::size_t left = solver.consistent({clues_of(round).front()}).size();
      EXPECT_TRUE(costs[1].exact);
      EXPECT_EQ(costs[1].unbreakable, c.said == Said::unbreakable);
      if (c.said == Said::unbreakable) {
        // One turn breaks one code at most.
        EXPECT_EQ(costs[1].lost, static_cast<int>(left) - 1);
      } else {
        EXPECT_DOUBLE_EQ(costs[1].turns, 1.0);
        EXPECT_EQ(costs[1].at_least, c.said == Said::at_least_one);
      }
      const std::string text = analyse_round(round, 1, solver, coach);
      EXPECT_NE(text.find(c.text), std::string::npos) << text;
      ++checked;
    }
    EXPECT_GT(checked, 1);
  }
}

// A cost is +0.00 only where it is nothing: one that rounds to nothing
// shows as below a hundredth, in its line and in the total.
TEST(Analysis, ACostBelowAHundredthIsNotShownAsNothing) {
  struct Case {
    double turns;
    bool exact;
    bool at_least;
    const char* text;
  };
  for (const Case& c : {Case{0.0045, true, false, "<+0.01"}, Case{0.0, true, false, "+0.00"},
                        Case{0.003, false, false, "~<+0.01"}, Case{0.006, true, false, "+0.01"},
                        Case{1.0, true, true, ">=+1.00"}, Case{0.38, false, false, "~+0.38"}}) {
    EXPECT_EQ(cost_text(c.turns, c.exact, c.at_least), c.text) << c.turns;
  }
  Round round(Settings{4, 10, false}, {1, 2, 3, 4});
  round.play({1, 1, 2, 2});
  round.play({1, 2, 3, 4});
  RoundFigures figures;
  figures.par = 4;
  figures.perfect_hundredths = 434;
  figures.turns.resize(2);
  figures.turns[0].exact = 1;
  figures.turns[0].below_hundredth = 1;
  figures.turns[0].left = 7;
  figures.turns[1].exact = 1;
  figures.turns[1].left = 1;
  const std::vector<std::string> lines = lines_of(analysis_text(round, 1, figures));
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_NE(lines[0].find("the guesses cost <+0.01 turns against perfect play's 4.34"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].substr(lines[1].size() - 8), "  <+0.01") << lines[1];
  EXPECT_EQ(lines[2].substr(lines[2].size() - 7), "  +0.00") << lines[2];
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
  // An estimate at four pegs still gives perfect play's figure, which is
  // exact: a guess of one colour, then the code.
  Round estimated(Settings{4, 10, false}, {1, 2, 4, 3});
  estimated.play({1, 1, 1, 1});
  estimated.play({1, 2, 4, 3});
  const std::string line = lines_of(analyse_round(estimated, 1, solver, coach)).front();
  const std::string told = line.substr(line.find("; on average"));
  ASSERT_EQ(told.substr(0, 32), "; on average the guesses cost ~+") << told;
  EXPECT_EQ(told.substr(36), " turns against perfect play's 4.34 (~ an estimate, within 0.75 a guess)") << told;
}

}  // namespace

namespace {

// A round of fewer than five turns is judged as one of five, the fewest in
// which play breaks every code at four pegs and six colours, and says so;
// the solver's turns are its own within the round's, more than them where
// it cannot break the code in time. Figures by hand from the first guesses'
// totals within five turns: two pairs 5,702, a pair and two 5,626; one colour
// four times leaves 625 codes that four turns cannot all break.
TEST(Analysis, RoundsOfFewerThanFiveTurnsAreJudgedWithinFive) {
  const Solver solver(4);
  Coach coach(solver);
  std::mt19937 random(20261225U);
  for (int turns = 1; turns <= 4; ++turns) {
    for (int game = 0; game < 6; ++game) {
      const Code code = solver.codes()[random() % 1296].unpacked();
      Round round(Settings{4, turns, false}, code);
      const Code first = game % 2 == 0 ? Code{1, 1, 2, 2} : Code{3, 3, 3, 3};
      if (first == code) {
        continue;
      }
      round.play(first);
      while (!round.over()) {
        round.play(solver.codes()[random() % 1296].unpacked());
      }
      EXPECT_EQ(coach.horizon(round.settings()), 5);
      const Coach::GuessCost cost = coach.costs(round).front();
      EXPECT_TRUE(cost.exact);
      if (game % 2 == 0) {
        EXPECT_FALSE(cost.unbreakable);
        EXPECT_NEAR(cost.turns, (5702 - 5626) / 1296.0, 1e-9);
      } else {
        EXPECT_TRUE(cost.unbreakable);
      }
      // The solver's own play of the code within the round's turns.
      std::vector<Clue> clues;
      int taken = turns + 1;
      for (int turn = 1; turn <= turns; ++turn) {
        const Guess guess = solver.next_guess(clues, turns - turn + 1);
        if (guess == code) {
          taken = turn;
          break;
        }
        clues.push_back(Clue{guess, marks_of(score_guess(code, guess))});
      }
      const std::string first_line = lines_of(analyse_round(round, 1, solver, coach)).front();
      const std::string needs =
          "the solver needs " + (taken > turns ? "more than " + std::to_string(turns) : std::to_string(taken)) + ";";
      EXPECT_NE(first_line.find(needs), std::string::npos) << first_line;
      EXPECT_NE(first_line.find(" within five turns, the fewest that break every code"), std::string::npos)
          << first_line;
    }
  }
}

// The round a new player showed: three turns, judged within five, where
// the third guess leaves four codes with no mark and more with some that
// the two turns after it cannot all break. How many at best, by brute force
// over each part's first guesses.
TEST(Analysis, AGuessThatLeavesCodesTheTurnsCannotBreakSaysSo) {
  const Solver solver(4);
  Coach coach(solver);
  Round round(Settings{4, 3, false}, {3, 3, 3, 2});
  for (const Code& guess : {Code{1, 1, 2, 2}, Code{4, 4, 3, 3}, Code{5, 5, 6, 6}}) {
    round.play(guess);
  }
  const std::vector<Clue> clues = clues_of(round);
  const std::vector<int> before = solver.consistent({clues[0], clues[1]});
  std::map<std::pair<int, int>, std::vector<int>> parts;
  for (const int index : before) {
    const Marks marks = marks_of(score_guess(solver.codes()[static_cast<std::size_t>(index)].unpacked(), clues[2].guess));
    parts[{marks.exact, marks.colour_only}].push_back(index);
  }
  // With two turns for a part: every first guess, after which each of its
  // answers other than a win leaves a last guess that breaks one code.
  int lost = 0;
  for (const auto& part : parts) {
    std::size_t most = 0;
    for (const PackedCode& packed : solver.codes()) {
      const Code guess = packed.unpacked();
      std::set<std::pair<int, int>> answers;
      std::size_t broken = 0;
      for (const int index : part.second) {
        const Marks marks = marks_of(score_guess(solver.codes()[static_cast<std::size_t>(index)].unpacked(), guess));
        if (marks.exact == 4) {
          ++broken;
        } else {
          answers.insert({marks.exact, marks.colour_only});
        }
      }
      most = std::max(most, broken + answers.size());
    }
    lost += static_cast<int>(part.second.size() - most);
  }
  ASSERT_GT(lost, 0);
  const std::vector<std::string> lines = every_line_of(analyse_round(round, 1, solver, coach));
  ASSERT_GE(lines.size(), 6U);
  EXPECT_NE(lines[0].find(", but for turn 3, which leaves codes that the turns left cannot all break"),
            std::string::npos)
      << lines[0];
  const auto third = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.compare(0, 6, "   3  ") == 0; });
  ASSERT_NE(third, lines.end());
  ASSERT_NE(third + 1, lines.end());
  EXPECT_EQ(third->find("+"), std::string::npos) << *third;
  EXPECT_EQ(*(third + 1), "        it leaves codes that the turns left cannot all break (" + std::to_string(lost) +
                              " at best)");
}

}  // namespace
