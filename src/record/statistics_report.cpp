/*
 * Turns the collected statistics into the text for --stats. Settings are walked in the map's
 * order; those the filter rejects, those without a counted round and those of matches are passed
 * over, and the rest get a line of totals and a chart, with wording of their own for codes the
 * player made. The filter's own description then serves twice: as the heading, and, when empty, as
 * the sign that the records between players belong in the report too.
 */
#include "statistics_report.h"
#include "translation.h"

#include "win_chart.h"

namespace {

bool passes(const SettingKey& key, const ReportFilter& filter) {
  // Asking for the daily mode widens to its practice and past days' codes; another mode has to
  // match exactly.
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
  // The same setting under the normal mode, so that text() adds no mode to the name.
  const SettingKey setting{key.code_length, key.max_guesses, "normal", key.variant};
  std::string text = setting.text() + ", your codes for the solver: " + std::to_string(stats.played) +
                     (stats.played == 1 ? " made, " : " made, ") + std::to_string(stats.won) + " broken (" +
                     percent(stats.won, stats.played) + ")";
  if (stats.won > 0) {
    std::int64_t turns = 0;
    for (std::size_t used = 0; used < stats.wins_by_turns.size(); ++used) {
      // The index is the turns taken and the entry the number of wins, so their product is the
      // turns spent on those wins.
      turns += static_cast<std::int64_t>(used) * stats.wins_by_turns[used];
    }
    // Rounds to the nearest tenth in whole numbers. Three codes broken in 4, 5 and 5 turns make 14
    // turns: (280 + 3) / 6 is 47, shown as 4.7. The check on won above keeps the divisor from
    // being 0.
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
  // Puts the separator before each part but the first, so the parts can be left out in any
  // combination.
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
    // A mode without words of its own here is shown as it was given.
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
    // A match's rounds are each player's, shown by pair below, never
    // pooled.
    if (!passes(key, filter) || stats.played == 0 || key.mode == versus_mode) {
      continue;
    }
    if (key.mode == maker_mode) {
      report += maker_figures(key, stats, blocks);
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
  const std::string asked = filter.text();
  // Each pair's record spans every setting: shown where none is asked for.
  if (asked.empty()) {
    report += head_to_head_report(statistics.head_to_head());
  }
  if (!report.empty()) {
    // The heading is added last, since whether anything passed the filter is not known until the
    // loop is done.
    return (asked.empty() ? "" : fill(tr("Rounds of {1}:\n"), {asked})) + report;
  }
  // An empty map means nothing was recorded; otherwise there were settings, but none gave any
  // text.
  return statistics.settings().empty() ? tr("no rounds recorded yet\n") : tr("no rounds of that setting recorded yet\n");
}
