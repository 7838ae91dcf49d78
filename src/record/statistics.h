#pragma once

#include <array>
#include <map>
#include <string>

#include "round_record.h"
#include "settings.h"

// What one setting's rounds add up to, in the order they were played.
struct SettingStatistics {
  int played = 0;
  int won = 0;
  int current_streak = 0;
  int best_streak = 0;
  std::array<int, Settings::max_guesses_allowed + 1> wins_by_turns{};  // index: turns used
  // For the code of the day: the last date counted, as a day number.
  long long last_day = 0;
};

// The mode of the day's code: only a date's first round counts, and its
// streak counts days in a row.
inline constexpr const char* daily_mode = "daily";

// The setting a round belongs to: pegs, turns and mode.
struct SettingKey {
  int code_length = 0;
  int max_guesses = 0;
  std::string mode;

  bool operator<(const SettingKey& other) const;
  // "4 pegs, 10 turns", with the mode after it when it is not the normal one.
  std::string text() const;
};

class Statistics {
 public:
  Statistics() = default;
  Statistics(const Statistics& other) : settings_(other.settings_) {}
  Statistics& operator=(const Statistics& other) {
    settings_ = other.settings_;
    last_ = nullptr;
    return *this;
  }
  void add(const RoundSummary& round);
  const std::map<SettingKey, SettingStatistics>& settings() const { return settings_; }
  // Those of one setting; empty when it has no rounds yet.
  SettingStatistics of(const SettingKey& key) const;

 private:
  void add_daily(SettingStatistics& stats, const RoundSummary& round);

  std::map<SettingKey, SettingStatistics> settings_;
  SettingKey last_key_;
  SettingStatistics* last_ = nullptr;
};
