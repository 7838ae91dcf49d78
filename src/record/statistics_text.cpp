/*
 * Lays out win figures as lines of plain text, for one setting in a limited space or for a whole
 * log. Turns are first gathered into buckets, one to a chart row, and the bars are then scaled to
 * the fullest bucket and to the room that labels and counts leave. Both public functions draw
 * through the same chart, but the report sets no limit on rows and marks none.
 */
#include "statistics_text.h"

#include <algorithm>

namespace {

constexpr const char* block = "\u2588";

// Adding half the divisor rounds to the nearest whole: 2 of 3 is (200 + 1) / 3, so 67%. No rounds
// at all gives 0% instead of a division by zero.
std::string percent(int part, int whole) {
  return whole == 0 ? "0%" : std::to_string((part * 100 + whole / 2) / whole) + "%";
}

std::string padded(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

struct Bucket {
  int first;
  int last;
  int wins;
};

std::vector<Bucket> buckets_of(const SettingStatistics& stats, int max_guesses, int rows) {
  const int turns = std::max(max_guesses, 1);
  // Rounds up, so the buckets never outnumber the rows: 10 turns in 4 rows take 3 each, as 1-3,
  // 4-6, 7-9 and 10. Rows of 0 or less mean no limit and one turn to a row.
  const int size = rows <= 0 ? 1 : (turns + rows - 1) / rows;
  std::vector<Bucket> buckets;
  for (int first = 1; first <= turns; first += size) {
    Bucket bucket{first, std::min(first + size - 1, turns), 0};
    for (int turn = bucket.first; turn <= bucket.last; ++turn) {
      bucket.wins += stats.wins_by_turns[static_cast<std::size_t>(turn)];
    }
    buckets.push_back(bucket);
  }
  return buckets;
}

// A bucket's turns: "3", or "3-4" where neighbours share a row.
std::string label_of(const Bucket& bucket) {
  return bucket.first == bucket.last ? std::to_string(bucket.first)
                                     : std::to_string(bucket.first) + "-" + std::to_string(bucket.last);
}

std::vector<std::string> chart(const SettingStatistics& stats, int max_guesses, int marked,
                               int rows, int width, bool blocks) {
  const std::vector<Bucket> buckets = buckets_of(stats, max_guesses, rows);
  // Starts at 1 because the bars are divided by it, and a setting may have no wins.
  int most = 1;
  std::size_t label_width = 1;
  for (const Bucket& bucket : buckets) {
    most = std::max(most, bucket.wins);
    label_width = std::max(label_width, label_of(bucket).size());
  }
  const int count_width = static_cast<int>(std::to_string(most).size());
  // What is left of the width after the label, a space, the bar's following space, the count and
  // the two characters of the mark. Width 60 with labels of 2 and counts of 2 leaves 52.
  const int bar_room = std::max(1, width - static_cast<int>(label_width) - 1 - count_width - 1 - 2);
  std::vector<std::string> lines;
  for (const Bucket& bucket : buckets) {
    const std::string label = label_of(bucket);
    // Any win shows at least one block, even where scaling comes to 0, as for 1 win against 100 in
    // a room of 51.
    const int length = bucket.wins == 0 ? 0 : std::max(1, bucket.wins * bar_room / most);
    std::string line = padded(label, label_width) + " ";
    for (int i = 0; i < length; ++i) {
      line += blocks ? block : "#";
    }
    line += " " + std::to_string(bucket.wins);
    // A mark of 0 matches no row, since the first bucket starts at turn 1.
    if (marked >= bucket.first && marked <= bucket.last) {
      line += " <";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> statistics_lines(const SettingStatistics& stats, int max_guesses,
                                          int this_round_turns, int rows, int width, bool blocks) {
  std::vector<std::string> lines = {
      "Played " + std::to_string(stats.played) + ", won " + percent(stats.won, stats.played),
      "Streak " + std::to_string(stats.current_streak) + ", best " + std::to_string(stats.best_streak),
  };
  // The totals, the heading and one bar need four rows. With fewer there is no chart, and a
  // negative count gives no lines.
  if (rows < 4) {
    lines.resize(static_cast<std::size_t>(std::max(rows, 0)));
    return lines;
  }
  lines.push_back("Turns to win:");
  // At least 1 here, so the chart never takes its limit for the unlimited case.
  for (const std::string& line :
       chart(stats, max_guesses, this_round_turns, rows - 3, width, blocks)) {
    lines.push_back(line);
  }
  return lines;
}

std::string statistics_report(const Statistics& statistics, int code_length_only,
                              int guesses_only, bool blocks) {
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
    for (const std::string& line : chart(stats, key.max_guesses, 0, 0, 60, blocks)) {
      report += "    " + line + "\n";
    }
  }
  return report.empty() ? "no rounds recorded yet\n" : report;
}
