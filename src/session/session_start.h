#pragma once

#include <cstdint>
#include <optional>

#include "daily_day.h"
#include "settings.h"
#include "share.h"

// What a session is started with: the setting, where its codes come from
// and what the end prints.
struct SessionStart {
  // A fresh seed from the platform; the rounds of a game ID; the code of
  // the day, which the session works out from the date.
  enum class Draw { random, game, daily };

  Settings settings;
  Draw draw = Draw::random;
  // For a game ID: the generator's state its first round starts from.
  std::uint32_t game_state = 1;
  // For the code of the day: a past day's, played later; nothing for
  // today's.
  std::optional<CalendarDay> day;
  // Print only the share blocks at the end, not the analysis.
  bool share_only = false;
  // Send the share blocks to the terminal's clipboard as well.
  bool copy = false;
  // The share blocks' marks as symbols or in words.
  ShareForm share_form = ShareForm::marks;
  // The lesson: played first (--learn), or offered where this is the very
  // first start on the machine, which a settings file already rules out.
  enum class Lesson { none, first_start, learn };
  Lesson lesson = Lesson::none;
};
