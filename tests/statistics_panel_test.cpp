#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "round.h"
#include "statistics_panel.h"
#include "win_chart.h"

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
  // Six turns in four rows: the first two rows take two turns each.
  const std::vector<std::string> lines = statistics_panel_lines(figures(), round_of(6, 5, true), 11, 19, false);
  EXPECT_EQ(lines, (std::vector<std::string>{"Played 4, won 75%", "Streak 2, best 2", "Turns to win:",
                                             "1-2  0", "3-4 ########### 2", "  5 ##### 1 <", "  6  0"}));
  // Fifteen turns in four rows: four, four, four and three.
  const std::vector<std::string> summary = statistics_panel_lines(figures(), round_of(15, 3, true), 10, 19, true);
  ASSERT_EQ(summary.size(), 7U);
  EXPECT_EQ(summary[3], "  1-4 █████████ 2 <");
  EXPECT_EQ(summary[4], "  5-8 ████ 1");
  EXPECT_EQ(summary[5], " 9-12  0");
  EXPECT_EQ(summary[6], "13-15  0");
  // Three turns, a row each.
  EXPECT_EQ(statistics_panel_lines(figures(), round_of(3, 3, true), 10, 19, false).size(), 6U);
}

// However much room the panel has, as many turns are grouped alike; where
// it has too little for that, the totals alone.
TEST(StatisticsPanel, OneNumberOfTurnsOneGrouping) {
  const auto labels_of = [](const std::vector<std::string>& lines) {
    std::vector<std::string> labels;
    for (std::size_t i = 3; i < lines.size(); ++i) {
      const std::size_t from = lines[i].find_first_not_of(' ');
      labels.push_back(lines[i].substr(from, lines[i].find(' ', from) - from));
    }
    return labels;
  };
  for (const int rows : {7, 9, 12}) {
    EXPECT_EQ(labels_of(statistics_panel_lines(figures(), round_of(10, 5, true), rows, 19, false)),
              (std::vector<std::string>{"1-3", "4-6", "7-8", "9-10"}))
        << rows << " rows";
  }
  EXPECT_EQ(statistics_panel_lines(figures(), round_of(10, 5, true), 6, 19, false),
            (std::vector<std::string>{"Played 4, won 75%", "Streak 2, best 2"}));
}

// The chart's rows stay as they are when the totals take more lines.
TEST(StatisticsPanel, TheChartsGroupingStaysAsTheCountsGrow) {
  SettingStatistics few = figures();
  SettingStatistics many = figures();
  many.played = 1000;
  many.won = 999;
  many.current_streak = 500;
  many.best_streak = 500;
  const auto chart_of = [](const std::vector<std::string>& lines) {
    std::vector<std::string> labels;
    bool in_chart = false;
    for (const std::string& line : lines) {
      if (in_chart) {
        labels.push_back(line.substr(0, line.find(' ', line.find_first_not_of(' '))));
      }
      in_chart = in_chart || line == "Turns to win:";
    }
    return labels;
  };
  const std::vector<std::string> first = chart_of(statistics_panel_lines(few, round_of(10, 5, true), 10, 18, false));
  const std::vector<std::string> later = chart_of(statistics_panel_lines(many, round_of(10, 5, true), 10, 18, false));
  EXPECT_EQ(first, later);
  EXPECT_EQ(first.size(), 4U);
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

// However many rounds, up to millions, every figure is shown whole within
// the panel's width.
TEST(StatisticsPanel, LargeCountsAreShownWhole) {
  struct Case {
    int played;
    int won;
    int streak;
    int best;
    std::vector<std::string> totals;
  };
  const Case cases[] = {
      {100, 100, 100, 100, {"Played 100", "Won 100%", "Streak 100", "Best 100"}},
      {1242, 1235, 7, 99, {"Played 1242", "Won 99%", "Streak 7, best 99"}},
      {1000000, 500000, 0, 12, {"Played 1000000", "Won 50%", "Streak 0, best 12"}},
      {9999999, 9999999, 9999999, 9999999, {"Played 9999999", "Won 100%", "Streak 9999999", "Best 9999999"}},
  };
  for (const Case& c : cases) {
    SettingStatistics figures;
    figures.played = c.played;
    figures.won = c.won;
    figures.current_streak = c.streak;
    figures.best_streak = c.best;
    figures.wins_by_turns[5] = c.won;
    const std::vector<std::string> lines = statistics_panel_lines(figures, round_of(10, 5, true), 12, 18, false);
    ASSERT_GE(lines.size(), c.totals.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(c.totals.size())), c.totals);
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 18U) << line;
    }
    // The chart still shows the count of the round's row.
    bool counted = false;
    for (const std::string& line : lines) {
      counted = counted || line.find(" " + std::to_string(c.won) + " <") != std::string::npos;
    }
    EXPECT_TRUE(counted) << c.played;
  }
}

// Shares rounded half up, never to all or nothing unless they are, and
// counts past what an int holds.
TEST(Percent, RoundsHalfUpAndNeverWraps) {
  EXPECT_EQ(percent(0, 0), "0%");
  EXPECT_EQ(percent(1, 2), "50%");
  EXPECT_EQ(percent(1, 8), "13%");
  EXPECT_EQ(percent(2, 3), "67%");
  EXPECT_EQ(percent(1235, 1242), "99%");
  EXPECT_EQ(percent(21600000, 21600000), "100%");
  EXPECT_EQ(percent(3000000000LL, 6000000000LL), "50%");
  EXPECT_EQ(percent(INT64_MAX - 1, INT64_MAX), "99%");
  EXPECT_EQ(percent(999, 1000), "99%");
  EXPECT_EQ(percent(1, 1000), "1%");
  EXPECT_EQ(percent(0, 1000), "0%");
}

}  // namespace
