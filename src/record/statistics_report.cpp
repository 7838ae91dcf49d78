#include "statistics_report.h"

#include "win_chart.h"

namespace {

bool passes(const SettingKey& key, const ReportFilter& filter) {
  const bool mode_passes = filter.mode.empty() || key.mode == filter.mode ||
                           (filter.mode == daily_mode && (key.mode == daily_practice_mode || key.mode == daily_archive_mode));
  return (filter.code_length == 0 || key.code_length == filter.code_length) &&
         (filter.max_guesses == 0 || key.max_guesses == filter.max_guesses) &&
         (!filter.colours || key.variant.colours == *filter.colours) &&
         (!filter.no_repeats || key.variant.no_repeats == *filter.no_repeats) &&
         (!filter.blanks || key.variant.blanks == *filter.blanks) && mode_passes;
}

// The other side of the board, from the player's side: the codes made,
// the turns the solver needed for them, and how often the marks were right.
std::string maker_figures(const SettingKey& key, const SettingStatistics& stats, bool blocks) {
  const SettingKey setting{key.code_length, key.max_guesses, "normal", key.variant};
  std::string text = setting.text() + ", your codes for the solver: " + std::to_string(stats.played) +
                     (stats.played == 1 ? " made, " : " made, ") + std::to_string(stats.won) + " broken (" +
                     percent(stats.won, stats.played) + ")";
  if (stats.won > 0) {
    std::int64_t turns = 0;
    for (std::size_t used = 0; used < stats.wins_by_turns.size(); ++used) {
      turns += static_cast<std::int64_t>(used) * stats.wins_by_turns[used];
    }
    const long long tenths = (turns * 20 + stats.won) / (2 * stats.won);
    text += ", in " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " turns on average";
  }
  text += "; your marks right all through in " + std::to_string(stats.marks_right) + " of " +
          std::to_string(stats.marks_checked) + " checked\n";
  text += "  turns the solver needed:\n";
  for (const std::string& line : win_chart(stats, key.max_guesses, 0, 0, 60, blocks)) {
    text += "    " + line + "\n";
  }
  return text;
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
    // A match's rounds are each player's, shown by pair below, never
    // pooled.
    if (!passes(key, filter) || stats.played == 0 || key.mode == versus_mode) {
      continue;
    }
    if (key.mode == maker_mode) {
      report += maker_figures(key, stats, blocks);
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
  const std::string asked = filter.text();
  // Each pair's record spans every setting: shown where none is asked for.
  if (asked.empty()) {
    report += head_to_head_report(statistics.head_to_head());
  }
  if (!report.empty()) {
    return (asked.empty() ? "" : "Rounds of " + asked + ":\n") + report;
  }
  return statistics.settings().empty() ? "no rounds recorded yet\n" : "no rounds of that setting recorded yet\n";
}
