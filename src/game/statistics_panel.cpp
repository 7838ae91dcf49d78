/*
 * Builds the statistics panel's text: two lines of totals, then a heading and a chart of wins
 * where the rows allow.
 */
#include "statistics_panel.h"

#include <algorithm>

#include "win_chart.h"

std::vector<std::string> statistics_panel_lines(const SettingStatistics& figures, const Round& round, int rows,
                                                int width, bool blocks) {
  std::vector<std::string> lines = {
      "Played " + std::to_string(figures.played) + ", won " + percent(figures.won, figures.played),
      "Streak " + std::to_string(figures.current_streak) + ", best " + std::to_string(figures.best_streak),
  };
  // Three rows or fewer hold no chart: one row keeps the Played line alone, and zero or a negative
  // count gives no lines.
  if (rows < 4) {
    lines.resize(static_cast<std::size_t>(std::max(rows, 0)));
    return lines;
  }
  lines.push_back("Turns to win:");
  // A lost round took no turns to win.
  const int marked = round.won() ? static_cast<int>(round.turns().size()) : 0;
  // Three rows are spent already, so 10 rows leave 7 for the chart.
  for (std::string& line :
       win_chart(figures, round.settings().max_guesses, marked, rows - 3, width, blocks)) {
    lines.push_back(std::move(line));
  }
  return lines;
}
