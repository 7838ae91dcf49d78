#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "head_to_head.h"
#include "id_set.h"
#include "round_record.h"
#include "setting_statistics.h"
#include "settings.h"

// The mode of the day's code: only a date's first round counts, and its
// streak counts days in a row.
inline constexpr const char* daily_mode = "daily";
// The day's code played again on its date.
inline constexpr const char* daily_practice_mode = "daily-practice";
// A past day's code, played later: it counts in no daily figure.
inline constexpr const char* daily_archive_mode = "daily-archive";
// Rounds where the player made the code and the solver broke it.
inline constexpr const char* maker_mode = "maker";
// The rounds of a match of two players at one terminal.
inline constexpr const char* versus_mode = "versus";
// A guided lesson's round: recorded, and counted in no figure.
inline constexpr const char* lesson_mode = "lesson";

// The setting a round belongs to: pegs, turns, variant and mode.
struct SettingKey {
  SettingKey() = default;
  SettingKey(int code_length, int max_guesses, std::string mode, Variant variant = {})
      : code_length(code_length), max_guesses(max_guesses), mode(std::move(mode)), variant(variant) {}

  int code_length = 0;
  int max_guesses = 0;
  std::string mode;
  Variant variant;

  bool operator<(const SettingKey& other) const;
  // Looked up by a round's fields as they stand, with no key built.
  struct View {
    int code_length;
    int max_guesses;
    std::string_view mode;
    Variant variant;
  };
  bool operator<(const View& other) const;
  friend bool operator<(const View& view, const SettingKey& key);
  // "4 pegs, 10 turns", with the variant after it when it is not the first
  // game's, and the mode when it is not the normal one.
  std::string text() const;
};

// What a round adds to its setting's figures.
struct Outcome {
  bool daily = false;
  long long day = 0;  // the round's date as a day number, for the code of the day
  bool won = false;
  bool assisted = false;
  int turns_used = 0;
  bool marks_checked = false;
  bool marks_right = false;

  static Outcome of(const RoundSummary& round);
};

class Statistics {
 public:
  // The game IDs played are kept in so many sets, by a hash of the ID, so
  // that a long log can be checked for replays on several threads at once.
  // Enough of them that a shard's table of a million IDs stays within a
  // processor's own cache while its IDs are checked.
  static constexpr unsigned id_shard_bits = 6;
  static constexpr std::size_t id_shards = std::size_t{1} << id_shard_bits;

  // Room for so many more IDs in a shard.
  void expect(std::size_t shard, std::size_t more) { seen_ids_[shard].reserve(seen_ids_[shard].size() + more); }
  using Map = std::map<SettingKey, SettingStatistics, std::less<>>;

  // What the reader does with a round, in its pieces: whether this is
  // the first round of the ID (only one thread at a time per shard), the
  // figures of a setting (made when first asked for, and kept at the same
  // place), and a round counted there.
  static std::size_t shard_of(std::uint64_t id) { return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ULL) >> (64 - id_shard_bits)); }
  bool first_play(std::uint64_t id) { return seen_ids_[shard_of(id)].insert(id); }
  SettingStatistics& figures_of(const SettingKey::View& setting);
  static void count(SettingStatistics& stats, const Outcome& outcome);
  // An ID as one number of its setting and engine state, never 0; nothing
  // for a line without a readable one.
  static std::optional<std::uint64_t> id_key(std::string_view text);
  // Whether a round of the game ID was played before: a later one is a
  // replay, recorded and counted in nothing.
  bool seen(std::string_view id) const;
  const Map& settings() const { return settings_; }
  // Those of one setting; empty when it has no rounds yet.
  SettingStatistics of(const SettingKey& key) const;
  // The records of the players of matches against each other.
  HeadToHeadRecords& head_to_head() { return head_to_head_; }
  const HeadToHeadRecords& head_to_head() const { return head_to_head_; }

 private:
  static void count_daily(SettingStatistics& stats, const Outcome& outcome);

  Map settings_;
  // Every game ID played, as its setting and engine state in one number.
  std::array<IdSet, id_shards> seen_ids_;
  HeadToHeadRecords head_to_head_;
};
