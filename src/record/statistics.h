#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <string>
#include <string_view>
#include <utility>

#include "round_record.h"
#include "setting_statistics.h"
#include "settings.h"

// The mode of the day's code: only a date's first round counts, and its
// streak counts days in a row.
inline constexpr const char* daily_mode = "daily";
// The day's code played again on its date.
inline constexpr const char* daily_practice_mode = "daily-practice";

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

class Statistics {
 public:
  // Room for about so many rounds, read from a log of that many.
  void expect(std::size_t rounds) { seen_ids_.reserve(rounds); }
  using Map = std::map<SettingKey, SettingStatistics, std::less<>>;
  void add(const RoundSummary& round);
  // The same, with the round's ID already made one number.
  void add(const RoundSummary& round, std::optional<std::uint64_t> id);
  // An ID as one number of its setting and engine state; nothing for a
  // line without a readable one.
  static std::optional<std::uint64_t> id_key(std::string_view text);
  // Whether a round of the game ID was played before: a later one is a
  // replay, recorded and counted in nothing.
  bool seen(std::string_view id) const;
  const Map& settings() const { return settings_; }
  // Those of one setting; empty when it has no rounds yet.
  SettingStatistics of(const SettingKey& key) const;

 private:
  void add_daily(SettingStatistics& stats, const RoundSummary& round);

  Map settings_;
  // Every game ID played, as its setting and engine state in one number.
  std::unordered_set<std::uint64_t> seen_ids_;
};
