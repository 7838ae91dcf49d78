#include "win_chart.h"

#include <algorithm>

#include "rounding.h"

namespace {

constexpr const char* block = "\u2588";

std::string padded(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

struct Bucket {
  int first;
  int last;
  std::int64_t wins;
};

// The turns shared out among the rows as evenly as they go, the wider
// rows first, so that every row has turns of its own.
std::vector<Bucket> buckets_of(const SettingStatistics& stats, int max_guesses, int rows) {
  const int turns = std::max(max_guesses, 1);
  const int count = rows <= 0 ? turns : std::min(rows, turns);
  std::vector<Bucket> buckets;
  for (int row = 0, first = 1; row < count; ++row) {
    const int size = turns / count + (row < turns % count ? 1 : 0);
    Bucket bucket{first, first + size - 1, 0};
    first += size;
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

std::string percent(std::int64_t part, std::int64_t whole) {
  // Of the share, not of the product: no count is large enough to wrap.
  if (whole <= 0) {
    return "0%";
  }
  const std::int64_t whole_percent = part / whole * 100;
  const long double rest = static_cast<long double>(part % whole) / static_cast<long double>(whole);
  std::int64_t shown = whole_percent + rounded(rest * 100);
  // Never all or nothing unless it is: 999 of 1,000 is 99%, 1 of 1,000 is 1%.
  if (part > 0 && part < whole) {
    shown = std::min<std::int64_t>(std::max<std::int64_t>(shown, 1), 99);
  }
  return std::to_string(shown) + "%";
}

std::vector<std::string> win_chart(const SettingStatistics& stats, int max_guesses, int marked, int rows,
                                   int width, bool blocks) {
  const std::vector<Bucket> buckets = buckets_of(stats, max_guesses, rows);
  std::int64_t most = 1;
  std::size_t label_width = 1;
  for (const Bucket& bucket : buckets) {
    most = std::max(most, bucket.wins);
    label_width = std::max(label_width, label_of(bucket).size());
  }
  const int count_width = static_cast<int>(std::to_string(most).size());
  const int bar_room = std::max(1, width - static_cast<int>(label_width) - 1 - count_width - 1 - 2);
  std::vector<std::string> lines;
  for (const Bucket& bucket : buckets) {
    // The share of the longest bar, in a way no count can make wrap.
    const int length = bucket.wins == 0
                           ? 0
                           : std::max(1, static_cast<int>(static_cast<double>(bucket.wins) * bar_room /
                                                          static_cast<double>(most)));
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
