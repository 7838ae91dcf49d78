#include "statistics_panel.h"
#include "translation.h"

#include <algorithm>

#include "sentences.h"
#include "win_chart.h"

std::vector<std::string> statistics_panel_lines(const SettingStatistics& figures, const Round& round, int rows,
                                                int width, bool blocks) {
  // Two figures a line where they fit, else one: never a figure cut.
  std::vector<std::string> lines;
  const auto add_pair = [&](const std::string& first, const std::string& second) {
    if (static_cast<int>(first.size() + 2 + second.size()) <= width) {
      lines.push_back(first + ", " + second);
    } else {
      lines.push_back(first);
      lines.push_back(static_cast<char>(second[0] - 'a' + 'A') + second.substr(1));
    }
  };
  const sentences::Totals figure = sentences::totals_of(figures);
  add_pair(figure.played, figure.won);
  add_pair(figure.streak, figure.best);
  const int totals = static_cast<int>(lines.size());
  // One grouping of turns for every setting of as many turns, whatever its
  // legend, labels or counts: the rows the chart has in the fullest panel.
  // Where even those are not there, the totals alone.
  const int max_guesses = round.settings().max_guesses;
  const int chart_rows = std::min(max_guesses, statistics_chart_rows);
  if (totals + 1 + chart_rows > rows) {
    lines.resize(static_cast<std::size_t>(std::max(std::min(rows, totals), 0)));
    return lines;
  }
  lines.push_back(tr("Turns to win:"));
  // A lost round took no turns to win.
  const int marked = round.won() ? static_cast<int>(round.turns().size()) : 0;
  for (std::string& line : win_chart(figures, max_guesses, marked, chart_rows, width, blocks)) {
    lines.push_back(std::move(line));
  }
  return lines;
}
