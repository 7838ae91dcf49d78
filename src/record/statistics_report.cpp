#include "statistics_report.h"

#include "win_chart.h"

namespace {

bool passes(const SettingKey& key, const ReportFilter& filter) {
  const bool mode_passes = filter.mode.empty() || key.mode == filter.mode ||
                           (filter.mode == daily_mode && key.mode == daily_practice_mode);
  return (filter.code_length == 0 || key.code_length == filter.code_length) &&
         (filter.max_guesses == 0 || key.max_guesses == filter.max_guesses) &&
         (!filter.colours || key.variant.colours == *filter.colours) &&
         (!filter.no_repeats || key.variant.no_repeats == *filter.no_repeats) &&
         (!filter.blanks || key.variant.blanks == *filter.blanks) && mode_passes;
}

}  // namespace

std::string ReportFilter::text() const {
  std::string parts;
  const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
  if (code_length != 0) {
    add(std::to_string(code_length) + " pegs");
  }
  if (max_guesses != 0) {
    add(std::to_string(max_guesses) + (max_guesses == 1 ? " turn" : " turns"));
  }
  if (colours) {
    add(std::to_string(*colours) + " colors");
  }
  if (no_repeats) {
    add(*no_repeats ? "no repeats" : "repeats allowed");
  }
  if (blanks) {
    add(*blanks ? "blanks" : "no blanks");
  }
  if (!mode.empty()) {
    add(mode == daily_mode ? "the code of the day" : mode == "normal" ? "not hard" : mode);
  }
  return parts;
}

std::string statistics_report(const Statistics& statistics, const ReportFilter& filter, bool blocks) {
  std::string report;
  for (const auto& entry : statistics.settings()) {
    const SettingKey& key = entry.first;
    const SettingStatistics& stats = entry.second;
    // A setting with no round counted (practice only, say) has no figures.
    if (!passes(key, filter) || stats.played == 0) {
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
    const std::string asked = filter.text();
    return (asked.empty() ? "" : "Rounds of " + asked + ":\n") + report;
  }
  return statistics.settings().empty() ? "no rounds recorded yet\n" : "no rounds of that setting recorded yet\n";
}
