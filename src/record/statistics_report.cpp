#include "statistics_report.h"
#include "translation.h"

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
  const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : tr(", ")) + part; };
  if (code_length != 0) {
    add(fill(tr_n("{1} peg", "{1} pegs", code_length), {std::to_string(code_length)}));
  }
  if (max_guesses != 0) {
    add(fill(tr_n("{1} turn", "{1} turns", max_guesses), {std::to_string(max_guesses)}));
  }
  if (colours) {
    add(fill(tr_n("{1} color", "{1} colors", *colours), {std::to_string(*colours)}));
  }
  if (no_repeats) {
    add(*no_repeats ? tr("no repeats") : tr("repeats allowed"));
  }
  if (blanks) {
    add(*blanks ? tr("blanks") : tr("no blanks"));
  }
  if (!mode.empty()) {
    add(mode == daily_mode ? tr("the code of the day") : mode == "normal" ? tr("not hard") : mode == "hard" ? tr("hard") : mode);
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
    report += fill(tr("{1}: played {2}, won {3} ({4}), current streak {5}, best {6}\n"),
                   {key.text(), std::to_string(stats.played), std::to_string(stats.won),
                    percent(stats.won, stats.played), std::to_string(stats.current_streak),
                    std::to_string(stats.best_streak)});
    report += tr("  turns to win:\n");
    for (const std::string& line : win_chart(stats, key.max_guesses, 0, 0, 60, blocks)) {
      report += "    " + line + "\n";
    }
  }
  if (!report.empty()) {
    const std::string asked = filter.text();
    return (asked.empty() ? "" : fill(tr("Rounds of {1}:\n"), {asked})) + report;
  }
  return statistics.settings().empty() ? tr("no rounds recorded yet\n") : tr("no rounds of that setting recorded yet\n");
}
