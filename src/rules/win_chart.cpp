#include "win_chart.h"

#include <algorithm>

namespace {

constexpr const char* block = "\u2588";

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

}  // namespace

std::string percent(int part, int whole) {
  return whole == 0 ? "0%" : std::to_string((part * 100LL + whole / 2) / whole) + "%";
}

std::vector<std::string> win_chart(const SettingStatistics& stats, int max_guesses, int marked, int rows,
                                   int width, bool blocks) {
  const std::vector<Bucket> buckets = buckets_of(stats, max_guesses, rows);
  int most = 1;
  std::size_t label_width = 1;
  for (const Bucket& bucket : buckets) {
    most = std::max(most, bucket.wins);
    label_width = std::max(label_width, label_of(bucket).size());
  }
  const int count_width = static_cast<int>(std::to_string(most).size());
  const int bar_room = std::max(1, width - static_cast<int>(label_width) - 1 - count_width - 1 - 2);
  std::vector<std::string> lines;
  for (const Bucket& bucket : buckets) {
    const int length =
        bucket.wins == 0 ? 0 : std::max(1, static_cast<int>(1LL * bucket.wins * bar_room / most));
    std::string line = padded(label_of(bucket), label_width) + " ";
    for (int i = 0; i < length; ++i) {
      line += blocks ? block : "#";
    }
    line += " " + std::to_string(bucket.wins);
    if (marked >= bucket.first && marked <= bucket.last) {
      line += " <";
    }
    lines.push_back(line);
  }
  return lines;
}
