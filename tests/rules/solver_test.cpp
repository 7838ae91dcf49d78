#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "marker_count.h"
#include "sanitized.h"
#include "small_position.h"
#include "scoring.h"
#include "analysis.h"
#include "coach.h"
#include "optimal_search.h"
#include "optimal_strategy.h"
#include "optimal_tree.h"
#include "solver.h"
#include "strategy_quality.h"

namespace {


Marks counted(const Code& code, const Guess& guess) {
  return marks_of(score_guess(code, guess));
}

TEST(PackedScorer, AgreesWithScoreGuessForEveryPairOfFourPegCodes) {
  const Solver solver(4);
  for (const PackedCode& code : solver.codes()) {
    for (const PackedCode& guess : solver.codes()) {
      ASSERT_EQ(score_packed(code, guess), counted(code.unpacked(), guess.unpacked()));
    }
  }
}

TEST(PackedScorer, AgreesWithScoreGuessOnASampleOfFiveAndSixPegsWithBlanks) {
  std::mt19937 random(99);
  for (int length : {5, 6}) {
    for (int sample = 0; sample < 200000; ++sample) {
      Code code;
      Guess guess;
      for (int i = 0; i < length; ++i) {
        code.push_back(1 + static_cast<int>(random() % 6));
        guess.push_back(random() % 8 == 0 ? -1 : 1 + static_cast<int>(random() % 6));
      }
      ASSERT_EQ(score_packed(PackedCode::of(code), PackedCode::of(guess)), counted(code, guess));
    }
  }
}

// The consistent codes, against a filter written from the definition.
TEST(Solver, ConsistentCodesMatchBruteForce) {
  const Solver solver(4);
  std::mt19937 random(5);
  for (int game = 0; game < 30; ++game) {
    const Code secret = solver.codes()[random() % 1296].unpacked();
    std::vector<Clue> clues;
    for (int turn = 0; turn < 3; ++turn) {
      Guess guess = solver.codes()[random() % 1296].unpacked();
      if (turn == 1) {
        guess[1] = -1;  // a blank peg is no colour
      }
      clues.push_back(Clue{guess, counted(secret, guess)});
      std::vector<int> expected;
      for (std::size_t index = 0; index < solver.codes().size(); ++index) {
        const Code code = solver.codes()[index].unpacked();
        bool fits = true;
        for (const Clue& clue : clues) {
          const MarkerList markers = markers_by_counting(code, clue.guess);
          fits = fits && marks_of(markers) == clue.marks;
        }
        if (fits) {
          expected.push_back(static_cast<int>(index));
        }
      }
      EXPECT_EQ(solver.consistent(clues), expected);
    }
  }
}

// Every hint is a legal code; on the last turn it is one that could still
// be the answer.
TEST(Solver, HintsAreLegalAndConsistentOnTheLastTurn) {
  std::mt19937 random(7);
  for (int length : {4, 5, 6}) {
    const Solver solver(length);
    for (int game = 0; game < 6; ++game) {
      const Code secret = solver.codes()[random() % solver.codes().size()].unpacked();
      std::vector<Clue> clues;
      for (int turn = 0; turn < 4; ++turn) {
        Guess random_guess;
        for (int i = 0; i < length; ++i) {
          random_guess.push_back(1 + static_cast<int>(random() % 6));
        }
        clues.push_back(Clue{random_guess, counted(secret, random_guess)});
        const Guess hint = solver.next_guess(clues, 1);
        ASSERT_EQ(hint.size(), static_cast<std::size_t>(length));
        for (PegColor peg : hint) {
          ASSERT_GE(peg.number(), 1);
          ASSERT_LE(peg.number(), 6);
        }
        EXPECT_FALSE(first_contradiction(clues, hint).has_value());
      }
    }
  }
}

// How many of its codes the solver breaks in each number of turns.
std::map<int, int> turns_over_every_code(const Solver& solver) {
  std::vector<int> codes(solver.codes().size());
  std::iota(codes.begin(), codes.end(), 0);
  std::map<int, int> taken;
  std::vector<Clue> clues;
  walk_strategy(solver, clues, codes, 1, taken);
  return taken;
}

TEST(Solver, BreaksEveryFourPegCodeWithinFiveTurns) {
  const Solver solver(4);
  int total = 0;
  for (const auto& entry : turns_over_every_code(solver)) {
    EXPECT_LE(entry.first, 5);
    total += entry.second;
  }
  EXPECT_EQ(total, 1296);
  EXPECT_EQ(solver.turns_to_break({1, 1, 2, 3}), 1);
}

struct ContradictionCase {
  const char* name;
  std::vector<Clue> clues;
  Guess guess;
  std::optional<Contradiction> expected;
};

TEST(HardMode, ContradictionsTable) {
  // The code is R G Y B; turn 1 guessed R R G G: 1 exact, 1 colour only.
  const Clue first{{1, 1, 2, 2}, {1, 1}};
  const Clue second{{3, 3, 4, 4}, {1, 1}};
  const ContradictionCase cases[] = {
      {"the code itself fits", {first, second}, {1, 2, 3, 4}, std::nullopt},
      {"another fitting code", {first}, {1, 2, 5, 5}, std::nullopt},
      {"too many exact", {first}, {1, 1, 5, 5}, Contradiction{TurnIndex::numbered(1), true, 1, 2}},
      {"too few exact", {first}, {2, 5, 5, 5}, Contradiction{TurnIndex::numbered(1), true, 1, 0}},
      {"colour marks differ", {first}, {1, 5, 5, 5}, Contradiction{TurnIndex::numbered(1), false, 1, 0}},
      {"the second turn", {first, second}, {1, 2, 5, 5}, Contradiction{TurnIndex::numbered(2), true, 1, 0}},
      {"a blank is no colour", {first}, {1, 2, -1, -1}, std::nullopt},
      {"a blank cannot match", {first}, {-1, -1, -1, -1}, Contradiction{TurnIndex::numbered(1), true, 1, 0}},
  };
  for (const ContradictionCase& c : cases) {
    const std::optional<Contradiction> found = first_contradiction(c.clues, c.guess);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (found) {
      EXPECT_EQ(found->turn.number(), c.expected->turn.number()) << c.name;
      EXPECT_EQ(found->exact, c.expected->exact) << c.name;
      EXPECT_EQ(found->given, c.expected->given) << c.name;
      EXPECT_EQ(found->would_get, c.expected->would_get) << c.name;
    }
  }
}

}  // namespace

namespace {

// The table checked into the repository is what its tool makes now.
TEST(OptimalStrategy, TableIsWhatTheExactSearchFinds) {
  if (sanitized) {
    GTEST_SKIP() << "the whole search runs in the optimised build";
  }
  OptimalSearch search(5);
  const std::vector<StrategyNode> found = optimal_tree(search);
  const std::vector<StrategyNode>& table = optimal_strategy();
  ASSERT_EQ(found.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(found[i].parent, table[i].parent) << i;
    EXPECT_EQ(found[i].exact, table[i].exact) << i;
    EXPECT_EQ(found[i].colour_only, table[i].colour_only) << i;
    EXPECT_EQ(found[i].guess, table[i].guess) << i;
  }
}

// The figures of the first guesses add up, and the strategy's first guess
// is the best of them. With a sixth turn to spare the least total is
// 5,625; a seventh changes nothing. Within five, one colour four times
// leaves codes that the four turns after it cannot all break. Each best
// second guess is one of the codes of its answer where the search found one
// of them best, and there is one wherever the turns can break them all.
TEST(OptimalStrategy, FirstGuessFiguresAddUpAndTheBestIsTheStrategys) {
  struct Table {
    const std::vector<FirstGuessFigures>& figures;
    int turns;
    int least;
  };
  for (const Table& table : {Table{first_guess_figures(), 5, 5626}, Table{first_guess_figures_unbounded(), 6, 5625}}) {
    OptimalSearch search(table.turns);
    ASSERT_EQ(table.figures.size(), 5U);
    int least = OptimalSearch::infinite;
    for (const FirstGuessFigures& figures : table.figures) {
      const Code first(figures.guess.begin(), figures.guess.end());
      int sum = search.code_count();
      bool breakable = true;
      for (std::size_t answer = 0; answer < figures.by_answer.size(); ++answer) {
        const int part = figures.by_answer[answer];
        breakable = breakable && part >= 0;
        sum += std::max(part, 0);
        EXPECT_EQ(figures.best[answer] >= 0, part > 0) << answer;
      }
      EXPECT_EQ(figures.total, breakable ? sum : -1);
      EXPECT_EQ(!breakable, table.turns == 5 && first == (Code{1, 1, 1, 1}));
      if (breakable) {
        least = std::min(least, figures.total);
      }
      if (first == Code{1, 1, 2, 3}) {
        EXPECT_EQ(figures.total, table.least);
      }
    }
    EXPECT_EQ(least, table.least);
  }
}

// A first guess's figures found again by the search, one search a test so
// that they run side by side: those of the table for five turns, and of
// the one for six or more.
struct FirstGuessSearch {
  const char* name;
  int turns;
  Code guess;
  // Seconds or more with the sanitizers' checks: left to the plain build.
  bool slow;
};

void PrintTo(const FirstGuessSearch& row, std::ostream* out) { *out << row.name; }

class FirstGuessSearches : public ::testing::TestWithParam<FirstGuessSearch> {};

TEST_P(FirstGuessSearches, FindTheTablesFigures) {
  const FirstGuessSearch& row = GetParam();
  if (row.slow && sanitized) {
    GTEST_SKIP() << "too slow with the sanitizers' checks";
  }
  const std::vector<FirstGuessFigures>& table = row.turns <= 5 ? first_guess_figures() : first_guess_figures_unbounded();
  const auto listed = std::find_if(table.begin(), table.end(), [&](const FirstGuessFigures& figures) {
    return Code(figures.guess.begin(), figures.guess.end()) == row.guess;
  });
  ASSERT_NE(listed, table.end());
  OptimalSearch search(row.turns);
  const FirstGuessFigures found = figures_of_first_guess(search, default_code_index(row.guess));
  EXPECT_EQ(found.total, listed->total);
  EXPECT_EQ(found.by_answer, listed->by_answer);
  if (row.turns <= 6) {
    EXPECT_EQ(found.best, listed->best);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstGuessSearches,
                         ::testing::Values(FirstGuessSearch{"five_turns_1122", 5, {1, 1, 2, 2}, false},
                                           FirstGuessSearch{"six_turns_1122", 6, {1, 1, 2, 2}, false},
                                           FirstGuessSearch{"eight_turns_1122", 8, {1, 1, 2, 2}, true},
                                           FirstGuessSearch{"five_turns_1123", 5, {1, 1, 2, 3}, true},
                                           FirstGuessSearch{"five_turns_1234", 5, {1, 2, 3, 4}, true}),
                         [](const ::testing::TestParamInfo<FirstGuessSearch>& info) { return info.param.name; });

// The solver's hints follow the table: over every code the least total
// there is, 5,626 turns, with none needing more than five.
TEST(OptimalStrategy, TheSolverPlaysItOnEveryCode) {
  const Solver solver(4);
  long long total = 0;
  for (const auto& entry : turns_over_every_code(solver)) {
    EXPECT_LE(entry.first, 5);
    total += static_cast<long long>(entry.first) * entry.second;
  }
  EXPECT_EQ(total, 5626);
  // Off the table's lines, the solver goes on by itself.
  const std::vector<Clue> off = {Clue{{1, 2, 3, 4}, Marks{0, 0}}};
  EXPECT_FALSE(strategy_guess(optimal_strategy(), off, 4));
  const Guess guess = solver.next_guess(off, 9);
  EXPECT_EQ(guess.size(), 4U);
}

// The five-peg strategy as the solver plays it, over every code: the
// figures its tool printed, fewer turns in all than the solver's own play
// (whose figure the tool printed too), and never more than six. Its tree starts at the opening and holds only
// legal codes.
TEST(FivePegStrategy, TheSolverPlaysItOnEveryCode) {
  const auto total_of = [](const std::map<int, int>& taken) {
    long long total = 0;
    for (const auto& entry : taken) {
      total += static_cast<long long>(entry.first) * entry.second;
    }
    return total;
  };
  const std::map<int, int> listed = turns_over_every_code(Solver(5));
  EXPECT_EQ(total_of(listed), 36722);
  EXPECT_LE(listed.rbegin()->first, 6);
  const long long own = total_of(turns_over_every_code(Solver(5, Variant{}, false)));
  EXPECT_EQ(own, 36862);
  EXPECT_LT(total_of(listed), own);
  const std::vector<StrategyNode>& nodes = five_peg_strategy();
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(Code(nodes.front().guess.begin(), nodes.front().guess.begin() + 5), Solver::opening(5));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_LT(nodes[i].parent, static_cast<int>(i));
    for (std::size_t peg = 0; peg < 5; ++peg) {
      EXPECT_GE(nodes[i].guess[peg].number(), 1) << i;
      EXPECT_LE(nodes[i].guess[peg].number(), 6) << i;
    }
  }
}

// The exact search against brute force on positions small enough to try
// every strategy: every guess, then every guess below it.
int brute_force(const OptimalSearch& search, const std::vector<int>& codes, int turns_left) {
  if (codes.empty()) {
    return 0;
  }
  if (turns_left <= 1) {
    return codes.size() == 1 ? 1 : OptimalSearch::infinite;
  }
  int best = OptimalSearch::infinite;
  for (int guess = 0; guess < search.code_count(); ++guess) {
    std::array<std::vector<int>, 25> parts;
    for (int code : codes) {
      parts[static_cast<std::size_t>(search.answer(guess, code))].push_back(code);
    }
    int cost = static_cast<int>(codes.size());
    for (int answer = 0; answer < 25 && cost < best; ++answer) {
      const std::vector<int>& part = parts[static_cast<std::size_t>(answer)];
      if (answer != OptimalSearch::win && !part.empty()) {
        // A guess that tells nothing leads nowhere.
        cost = part.size() == codes.size() ? OptimalSearch::infinite
                                           : std::min(OptimalSearch::infinite,
                                                      cost + brute_force(search, part, turns_left - 1));
      }
    }
    best = std::min(best, cost);
  }
  return best;
}

TEST(OptimalSearch, AgreesWithBruteForceOnSmallPositions) {
  OptimalSearch search(5);
  std::mt19937 random(20261218U);
  for (int trial = 0; trial < (sanitized ? 2 : 8); ++trial) {
    // A position a game could reach: the codes that fit two random guesses.
    const Code code = search.solver().codes()[random() % 1296].unpacked();
    std::vector<Clue> clues;
    for (int turn = 0; turn < 2; ++turn) {
      const Guess guess = search.solver().codes()[random() % 1296].unpacked();
      clues.push_back(Clue{guess, marks_of(score_guess(code, guess))});
    }
    const std::vector<int> codes = search.solver().consistent(clues);
    if (codes.size() < 3 || codes.size() > (sanitized ? 5U : 7U)) {
      --trial;
      continue;
    }
    for (int turns_left = 2; turns_left <= 3; ++turns_left) {
      search.set_path({});
      EXPECT_EQ(search.solve(codes, turns_left, OptimalSearch::infinite, 1), brute_force(search, codes, turns_left))
          << codes.size() << " codes, " << turns_left << " turns left";
    }
  }
}

// A round played by the hints loses nothing to perfect play, turn by turn,
// and the figures are exact at four pegs; at five they are estimates, and
// the solver's own guesses still cost nothing.
TEST(Coach, HintsCostNothing) {
  for (const int length : {4, 5}) {
    const Solver solver(length);
    Coach coach(solver);
    std::mt19937 random(77U + static_cast<unsigned>(length));
    for (int game = 0; game < 6; ++game) {
      const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
      Round round(Settings{length, 10, false}, code);
      while (!round.over()) {
        round.play(solver.next_guess(clues_of(round), 10 - static_cast<int>(round.turns().size())));
      }
      for (const Coach::GuessCost& cost : coach.costs(round)) {
        EXPECT_TRUE(cost.exact || length != 4);
        EXPECT_NEAR(cost.turns, 0, 1e-9);
      }
    }
  }
}

// A first guess off the strategy is measured exactly, whatever its colours
// and their places: by its kind's figures; and so is the guess after it,
// against its position's least total, within the round's own turns. Both
// found here by the search itself, from the guesses as played.
TEST(Coach, GuessesAfterAnyFirstGuessAreExact) {
  const Solver solver(4);
  Coach coach(solver);
  struct Case {
    Code first;
    Code second;
    Code code;
  };
  const std::vector<Case> cases = {
      {{3, 5, 5, 3}, {1, 2, 4, 6}, {5, 3, 1, 2}},  // two pairs
      {{6, 3, 5, 1}, {6, 6, 2, 2}, {1, 4, 5, 6}},  // four colours
  };
  // Perfect play's least total over all codes: 5,626 within five turns,
  // 5,625 with a sixth to spare.
  for (const auto& [turns, least] : {std::pair{5, 5626}, std::pair{10, 5625}}) {
  for (std::size_t i = 0; i < (sanitized ? 1 : cases.size()); ++i) {
    // Only two pairs is searched within ten turns in a second.
    if (turns > 5 && (sanitized || i > 0)) {
      continue;
    }
    const Case& c = cases[i];
    OptimalSearch search(turns);
    Round round(Settings{4, turns, false}, c.code);
    round.play(c.first);
    round.play(c.second);
    const std::vector<Coach::GuessCost> costs = coach.costs(round);
    ASSERT_EQ(costs.size(), 2U);
    const int first = default_code_index(c.first);
    EXPECT_TRUE(costs[0].exact);
    EXPECT_GT(costs[0].turns, 0.03) << first;
    EXPECT_NEAR(costs[0].turns, (figures_of_first_guess(search, first).total - least) / 1296.0, 1e-9) << first;

    const std::vector<Clue> before = {clues_of(round).front()};
    const std::vector<int> position = solver.consistent(before);
    const int best = search.least_total(position, turns - 1, {first});
    std::map<std::pair<int, int>, std::vector<int>> parts;
    for (int index : position) {
      const Marks marks = marks_of(score_guess(solver.codes()[static_cast<std::size_t>(index)].unpacked(), c.second));
      if (marks.exact != 4) {
        parts[{marks.exact, marks.colour_only}].push_back(index);
      }
    }
    int played = static_cast<int>(position.size());
    for (const auto& part : parts) {
      played = std::min(OptimalSearch::infinite, played + search.least_total(part.second, turns - 2, {first, default_code_index(c.second)}));
    }
    EXPECT_TRUE(costs[1].exact) << first;
    EXPECT_NEAR(costs[1].turns, std::min(1.0, static_cast<double>(played - best) / position.size()), 1e-9)
        << first << ": " << position.size() << " codes";
    // The better guess, carried back from its kind's own position by the
    // symmetry between them: as good as any here.
    ASSERT_GE(costs[1].better, 0) << first;
    EXPECT_TRUE(costs[1].better_exact) << first;
    const Code better = solver.codes()[static_cast<std::size_t>(costs[1].better)].unpacked();
    std::map<std::pair<int, int>, std::vector<int>> better_parts;
    for (int index : position) {
      const Marks marks = marks_of(score_guess(solver.codes()[static_cast<std::size_t>(index)].unpacked(), better));
      if (marks.exact != 4) {
        better_parts[{marks.exact, marks.colour_only}].push_back(index);
      }
    }
    int better_played = static_cast<int>(position.size());
    for (const auto& part : better_parts) {
      better_played = std::min(OptimalSearch::infinite,
                               better_played + search.least_total(part.second, turns - 2, {first, costs[1].better}));
    }
    EXPECT_EQ(better_played, best) << first;
  }
  }
}

// Off the strategy's lines, a figure is the guess's least total against the
// position's, per code, within the turns the round has left: checked by
// brute force on small positions.
TEST(Coach, FiguresAgreeWithBruteForceWithinTheRoundsTurns) {
  const Solver solver(4);
  Coach coach(solver);
  std::mt19937 random(20261221U);
  int checked = 0;
  while (checked < (sanitized ? 3 : 12)) {
    const Code code = solver.codes()[random() % 1296].unpacked();
    Round round(Settings{4, 10, false}, code);
    // Two guesses of a player, then one more to measure.
    for (int turn = 0; turn < 3; ++turn) {
      round.play(solver.codes()[random() % 1296].unpacked());
    }
    if (round.over()) {
      continue;
    }
    std::vector<Clue> before = clues_of(round);
    const Guess measured = before.back().guess;
    before.pop_back();
    const std::vector<int> codes = solver.consistent(before);
    if (codes.size() < 3 || codes.size() > 7) {
      continue;
    }
    const int turns_left = 10 - 2;
    SmallPosition position(solver, codes);
    const int best = position.least_total(position.all(), turns_left);
    const int played = position.after(position.all(), SmallPosition::answers_of(solver, codes, measured), turns_left);
    if (played >= SmallPosition::infinite) {
      continue;
    }
    // So few codes are searched whole: the figure is exact, however large.
    const double expected = static_cast<double>(played - best) / codes.size();
    const std::vector<Coach::GuessCost> costs = coach.costs(round);
    ASSERT_EQ(costs.size(), 3U);
    EXPECT_TRUE(costs[2].exact);
    EXPECT_FALSE(costs[2].at_least);
    EXPECT_NEAR(costs[2].turns, expected, 1e-9) << codes.size() << " codes";
    ++checked;
  }
}

// The round the new player showed: a guess within a ten-turn round that
// five turns in all would judge a turn lost or worse costs far less. Its
// search is past what a round may spend, so the figure is an estimate, and
// says so.
TEST(Coach, ATenTurnRoundIsJudgedWithinTenTurns) {
  const Solver solver(4);
  Coach coach(solver);
  Round round(Settings{4, 10, false}, {4, 5, 3, 3});
  round.play({5, 2, 1, 4});
  round.play({2, 1, 2, 3});
  const std::vector<Coach::GuessCost> costs = coach.costs(round);
  ASSERT_EQ(costs.size(), 2U);
  EXPECT_FALSE(costs[1].at_least);
  EXPECT_FALSE(costs[1].exact);
  EXPECT_EQ(cost_text(costs[1].turns, costs[1].exact).front(), '~');
  // A simple follow-up already averages 3.66 turns against no less than 2.95.
  EXPECT_LT(costs[1].turns, 0.72);
}

}  // namespace
