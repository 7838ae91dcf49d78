/*
 * Adds rounds to the figures of their setting and tells which game IDs were played before. A round
 * is boiled down to an Outcome, figures_of finds or makes the entry for its setting, and count
 * adds it there, the code of the day by a path of its own. Replays are told by a number made from
 * the ID, which also picks the shard to look in; count does not check for them itself.
 */
#include "statistics.h"
#include "translation.h"

#include "game_id.h"
#include "visible_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

bool SettingKey::operator<(const SettingKey& other) const {
  return std::tie(code_length, max_guesses, variant, mode) <
         std::tie(other.code_length, other.max_guesses, other.variant, other.mode);
}

// Must compare the same fields in the same order as the key's own operator: the map is sorted by
// that one and searched by view, and a mismatch would make find miss entries that exist.
bool SettingKey::operator<(const View& other) const {
  return std::tie(code_length, max_guesses, variant, mode) <
         std::tie(other.code_length, other.max_guesses, other.variant, other.mode);
}

bool operator<(const SettingKey::View& view, const SettingKey& key) {
  return std::tie(view.code_length, view.max_guesses, view.variant, view.mode) <
         std::tie(key.code_length, key.max_guesses, key.variant, key.mode);
}

std::string SettingKey::text() const {
  std::string result = fill(tr_n("{1} pegs, {2} turn", "{1} pegs, {2} turns", max_guesses),
                            {std::to_string(code_length), std::to_string(max_guesses)}) +
                       variant.named_after_comma();
  // The mode is read from the log: outside text.
  if (mode == daily_archive_mode) {
    result += ", past days' codes of the day";
  } else if (mode != "normal") {
    result += tr(", ") + (mode == "hard"    ? std::string(tr("hard"))
                          : mode == "daily" ? std::string(TR_C("mode", "daily"))
                                            : visible_text(mode));
  }
  return result;
}

std::optional<std::uint64_t> Statistics::id_key(std::string_view text) {
  const std::optional<GameId> id = text.empty() ? std::nullopt : read_game_id(text);
  if (!id) {
    return std::nullopt;
  }
  // Pegs 4 and turns 10 give 4 << 40 | 10 << 32 below the variant and above the state. The parts
  // stay apart while pegs and turns are under 256 and the state fits 32 bits.
  return static_cast<std::uint64_t>(id->variant.number()) << 48 | static_cast<std::uint64_t>(id->code_length) << 40 |
         static_cast<std::uint64_t>(id->max_guesses) << 32 | id->state;
}

bool Statistics::seen(std::string_view id) const {
  const std::optional<std::uint64_t> key = id_key(id);
  return key && seen_ids_[shard_of(*key)].contains(*key);
}

Outcome Outcome::of(const RoundSummary& round) {
  const bool daily = round.mode == daily_mode;
  return Outcome{daily, daily ? round.day : 0, round.won, round.assisted, round.turns_used, round.marks_checked,
                 round.marks_right};
}

SettingStatistics& Statistics::figures_of(const SettingKey::View& view) {
  auto found = settings_.find(view);
  if (found == settings_.end()) {
    // A string for the mode is built just here, for a new setting. Map entries stay put, so
    // references handed out earlier survive the insertion.
    found = settings_.emplace(SettingKey{view.code_length, view.max_guesses, std::string(view.mode), view.variant},
                              SettingStatistics{})
                .first;
  }
  return found->second;
}

void Statistics::count(SettingStatistics& stats, const Outcome& round) {
  if (round.daily) {
    count_daily(stats, round);
    return;
  }
  ++stats.played;
  if (round.won) {
    ++stats.won;
    ++stats.wins_by_turns[static_cast<std::size_t>(round.turns_used)];
  }
  stats.marks_checked += round.marks_checked ? 1 : 0;
  stats.marks_right += round.marks_checked && round.marks_right ? 1 : 0;
  // A round played with help counts in no streak: it neither adds to one
  // nor breaks it.
  if (round.assisted) {
    return;
  }
  if (round.won) {
    ++stats.current_streak;
    if (stats.current_streak > stats.best_streak) {
      stats.best_streak = stats.current_streak;
    }
  } else {
    stats.current_streak = 0;
  }
}

// Days must come in rising order: day 0 and dates not after the last counted are dropped. Wins on
// days 5, 6, 6 and 8 give streaks 1, 2, nothing for the repeat, then 1 after the gap.
void Statistics::count_daily(SettingStatistics& stats, const Outcome& round) {
  const long long day = round.day;
  if (day == 0 || day <= stats.last_day) {
    return;
  }
  // Worked out before last_day is overwritten. A loss moves last_day too, so the same date cannot
  // be won afterwards.
  const bool next_day = stats.last_day != 0 && day == stats.last_day + 1;
  stats.last_day = day;
  ++stats.played;
  if (!round.won) {
    stats.current_streak = 0;
    return;
  }
  ++stats.won;
  ++stats.wins_by_turns[static_cast<std::size_t>(round.turns_used)];
  stats.current_streak = next_day ? stats.current_streak + 1 : 1;
  stats.best_streak = std::max(stats.best_streak, stats.current_streak);
}

// Returns a copy and, unlike figures_of, adds no entry for a setting that has none.
SettingStatistics Statistics::of(const SettingKey& key) const {
  const auto found = settings_.find(key);
  return found == settings_.end() ? SettingStatistics{} : found->second;
}
