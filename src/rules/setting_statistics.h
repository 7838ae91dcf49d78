#pragma once

#include <array>
#include <cstdint>

#include "settings.h"

// What one setting's rounds add up to, in the order they were played.
// Counted in 64 bits: a log may hold more rounds than an int can count.
struct SettingStatistics {
  std::int64_t played = 0;
  std::int64_t won = 0;
  std::int64_t current_streak = 0;
  std::int64_t best_streak = 0;
  std::array<std::int64_t, Settings::max_guesses_allowed + 1> wins_by_turns{};  // index: turns used
  // For the code of the day: the last date counted, as a day number.
  long long last_day = 0;
  // For the other side of the board: the rounds whose code was told or
  // found, so that the player's marks were checked, and those whose marks
  // were right all through.
  std::int64_t marks_checked = 0;
  std::int64_t marks_right = 0;
};
