#pragma once

#include <array>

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
