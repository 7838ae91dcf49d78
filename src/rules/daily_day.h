#pragma once

#include <optional>
#include <string>
#include <string_view>

// A day of the calendar, which names a code of the day.
struct CalendarDay {
  int year = 1970;
  int month = 1;
  int day = 1;

  // Days since 1970-01-01, and back.
  long long number() const;
  static CalendarDay of_number(long long number);
  // As 2026-12-01.
  std::string text() const;
  bool operator==(const CalendarDay& other) const {
    return year == other.year && month == other.month && day == other.day;
  }
};

// A date written as 2026-12-01 that the calendar has; nothing otherwise.
std::optional<CalendarDay> read_calendar_day(std::string_view text);

// The first day with a code of the day: the days before it have none to
// play.
inline constexpr CalendarDay first_daily_day{2026, 1, 1};

// The day whose code --daily=WHEN plays: a date (2026-12-01) or a number of
// days back (-3) from today. Nothing, and why in the error (naming what was
// typed), for a day still to come, one before the first, or no date at all.
std::optional<CalendarDay> daily_day_of(std::string_view when, const CalendarDay& today, std::string& error);
