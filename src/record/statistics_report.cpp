#include "statistics_report.h"

#include "win_chart.h"

namespace {

bool passes(const SettingKey& key, const ReportFilter& filter) {
  const bool mode_passes = filter.mode.empty() || key.mode == filter.mode ||
                           (filter.mode == daily_mode && key.mode == daily_practice_mode);
  return (filter.code_length == 0 || key.code_length == filter.code_length) &&
         (filter.max_guesses == 0 || key.max_guesses == filter.max_guesses) &&
         (!filter.variant || key.variant == *filter.variant) && mode_passes;
}

}  // namespace

std::string statistics_report(const Statistics& statistics, const ReportFilter& filter, bool blocks) {
  std::string report;
  for (const auto& entry : statistics.settings()) {
    const SettingKey& key = entry.first;
    const SettingStatistics& stats = entry.second;
    if (!passes(key, filter)) {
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
  if (!report.empty()) {
    return report;
  }
  return statistics.settings().empty() ? "no rounds recorded yet\n" : "no rounds of that setting recorded yet\n";
}
