#include "statistics_report.h"

#include "win_chart.h"

std::string statistics_report(const Statistics& statistics, int code_length_only, int guesses_only,
                              bool blocks) {
  std::string report;
  for (const auto& entry : statistics.settings()) {
    const SettingKey& key = entry.first;
    const SettingStatistics& stats = entry.second;
    if ((code_length_only != 0 && key.code_length != code_length_only) ||
        (guesses_only != 0 && key.max_guesses != guesses_only)) {
      continue;
    }
    report += key.text() + ": played " + std::to_string(stats.played) + ", won " +
              std::to_string(stats.won) + " (" + percent(stats.won, stats.played) +
              "), current streak " + std::to_string(stats.current_streak) + ", best " +
              std::to_string(stats.best_streak) + "\n";
    report += "  turns to win:\n";
    for (const std::string& line : win_chart(stats, key.max_guesses, 0, 0, 60, blocks)) {
      report += "    " + line + "\n";
    }
  }
  return report.empty() ? "no rounds recorded yet\n" : report;
}
