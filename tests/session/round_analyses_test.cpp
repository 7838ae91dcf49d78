#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "round_analyses.h"

namespace {

Round played(const Settings& settings, const Code& code, const std::vector<Code>& guesses) {
  Round round(settings, code);
  for (const Code& guess : guesses) {
    round.play(guess);
  }
  if (!round.over()) {
    round.abandon();
  }
  return round;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// What the session prints of the rounds added: each one's text written
// from the figures kept.
std::vector<std::string> texts(RoundAnalyses& analyses, const std::vector<Round>& rounds) {
  analyses.wait();
  std::vector<std::string> all;
  for (std::size_t index = 0; index < rounds.size(); ++index) {
    all.push_back(analysis_text(rounds[index], static_cast<int>(index) + 1, analyses.figures(index)));
  }
  return all;
}

// Worked out apart from the caller and kept as figures, the analyses come
// back whole, in the order the rounds were added, whatever their setting,
// and as the round's analysis worked out at once would read.
TEST(RoundAnalyses, ComeBackInOrderWhateverTheSetting) {
  RoundAnalyses analyses;
  std::vector<Round> rounds = {played(Settings{4, 10}, {1, 2, 3, 4}, {{1, 1, 2, 2}, {1, 2, 3, 4}}),
                               played(Settings{5, 12}, {1, 2, 3, 4, 5}, {{1, 1, 2, 2, 3}}),
                               played(Settings{4, 10}, {6, 6, 5, 5}, {{6, 6, 5, 5}})};
  for (const Round& round : rounds) {
    analyses.add(round);
  }
  EXPECT_EQ(analyses.added(), 3U);
  const std::vector<std::string> all = texts(analyses, rounds);
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(first_line(all[0]).substr(0, 31), "Round 1: won in 2 of 10 turns; ");
  EXPECT_NE(all[0].find("\n      code R G Y B\n"), std::string::npos) << all[0];
  EXPECT_NE(all[0].find("\n   1  R R G G  Xo..  "), std::string::npos) << all[0];
  EXPECT_EQ(first_line(all[1]).substr(0, 34), "Round 2: left after 1 of 12 turns;");
  EXPECT_NE(all[1].find("\n      code R G Y B M\n"), std::string::npos) << all[1];
  EXPECT_EQ(first_line(all[2]).substr(0, 31), "Round 3: won in 1 of 10 turns; ");
  EXPECT_NE(all[2].find("\n      code W W M M\n"), std::string::npos) << all[2];
  for (std::size_t index = 0; index < rounds.size(); ++index) {
    const Settings& settings = rounds[index].settings();
    const Solver solver(settings.code_length, settings.variant);
    Coach coach(solver);
    EXPECT_EQ(all[index], analyse_round(rounds[index], static_cast<int>(index) + 1, solver, coach));
  }
  // Asked again, and after more, nothing is lost.
  rounds.push_back(played(Settings{4, 10}, {1, 1, 1, 1}, {{2, 2, 2, 2}}));
  analyses.add(rounds.back());
  const std::vector<std::string> more = texts(analyses, rounds);
  ASSERT_EQ(more.size(), 4U);
  EXPECT_EQ(more[0], all[0]);
  EXPECT_EQ(first_line(more[3]).substr(0, 34), "Round 4: left after 1 of 10 turns;");
}

// Leaving with analyses still to work out waits for none of them: a
// destructor that waited on the thread forever fails it by its timeout.
TEST(RoundAnalyses, WhatIsStillWaitingIsGivenUp) {
  RoundAnalyses analyses;
  for (int number = 1; number <= 50; ++number) {
    analyses.add(played(Settings{6, 15}, {1, 2, 3, 4, 5, 6},
                        {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}}));
  }
  EXPECT_EQ(analyses.added(), 50U);
}

}  // namespace
