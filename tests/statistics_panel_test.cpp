#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "round.h"
#include "statistics_panel.h"

namespace {

// A round of these turns whose last guess, when won, is the code.
Round round_of(int max_guesses, int turns, bool won) {
  Round round(Settings{4, max_guesses, false}, {1, 2, 3, 4});
  for (int turn = 1; turn <= turns; ++turn) {
    round.play(won && turn == turns ? Guess{1, 2, 3, 4} : Guess{5, 5, 5, 5});
  }
  return round;
}

SettingStatistics figures() {
  SettingStatistics stats;
  stats.played = 4;
  stats.won = 3;
  stats.current_streak = 2;
  stats.best_streak = 2;
  stats.wins_by_turns[3] = 2;
  stats.wins_by_turns[5] = 1;
  return stats;
}

TEST(StatisticsPanel, LinesFitAndMarkTheRoundJustWon) {
  const std::vector<std::string> lines = statistics_panel_lines(figures(), round_of(6, 5, true), 11, 19, false);
  EXPECT_EQ(lines, (std::vector<std::string>{"Played 4, won 75%", "Streak 2, best 2", "Turns to win:",
                                             "1  0", "2  0", "3 ############# 2", "4  0",
                                             "5 ###### 1 <", "6  0"}));
  // Fifteen turns in eight rows: two turns share a row.
  const std::vector<std::string> summary = statistics_panel_lines(figures(), round_of(15, 3, true), 8, 19, true);
  ASSERT_EQ(summary.size(), 8U);
  EXPECT_EQ(summary[3], "  1-3 \u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588 2 <");
  EXPECT_EQ(summary[7], "13-15  0");
}

// A lost round used its turns, but won in none of them.
TEST(StatisticsPanel, LostRoundMarksNoRow) {
  for (const std::string& line : statistics_panel_lines(figures(), round_of(5, 5, false), 11, 19, false)) {
    EXPECT_EQ(line.find('<'), std::string::npos) << line;
  }
}

TEST(StatisticsPanel, FewRowsKeepTheTotalsFirst) {
  EXPECT_EQ(statistics_panel_lines(figures(), round_of(6, 5, true), 2, 19, false),
            (std::vector<std::string>{"Played 4, won 75%", "Streak 2, best 2"}));
  EXPECT_TRUE(statistics_panel_lines(figures(), round_of(6, 5, true), 0, 19, false).empty());
}

}  // namespace
