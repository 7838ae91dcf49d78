/*
 * Turns the day asked for with --daily= into a calendar day that has a code. A date and a count of
 * days back both become one day number, counted from 1970-01-01, so the same two comparisons, with
 * today and with the first day, bound either form. Only a number that passes both is turned back
 * into year, month and day.
 */
#include "daily_day.h"

#include <cstdio>

#include "visible_text.h"

namespace {

// The civil calendar counted in eras of 400 years, each of 146097 days.
long long days_from_civil(long long year, int month, int day) {
  // Years run from March here, so a leap day comes last and shifts no other month.
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long year_of_era = year - era * 400;
  // With m months since March, a month starts at (153m + 2) / 5: 0, 31, 61 and so on. For
  // 2026-01-01, m is 10 and the day 306, in year 25 of era 5: 730485 + 9437 - 719468 = 20454.
  const long long day_of_year = (153LL * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}

// Digits only, all of them: no sign, no space.
bool read_digits(std::string_view text, long long& value) {
  // Eighteen digits fit a long long, so the sum below cannot overflow.
  if (text.empty() || text.size() > 18) {
    return false;
  }
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

long long CalendarDay::number() const { return days_from_civil(year, month, day); }

CalendarDay CalendarDay::of_number(long long number) {
  number += 719468;
  const long long era = (number >= 0 ? number : number - 146096) / 146097;
  const long long day_of_era = number - era * 146097;
  // Leap days are taken out first, so that dividing by 365 gives at most 399, even on the era's
  // last day, 146096.
  const long long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long month_index = (5 * day_of_year + 2) / 153;
  CalendarDay result;
  result.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
  result.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  result.year = static_cast<int>(year_of_era + era * 400 + (result.month <= 2 ? 1 : 0));
  return result;
}

std::string CalendarDay::text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::optional<CalendarDay> read_calendar_day(std::string_view text) {
  long long year = 0, month = 0, day = 0;
  // The order matters: the length is tested before the indexing, and the month before
  // days_in_month looks it up.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !read_digits(text.substr(0, 4), year) ||
      !read_digits(text.substr(5, 2), month) || !read_digits(text.substr(8, 2), day) || month < 1 || month > 12 ||
      day < 1 || day > days_in_month(static_cast<int>(year), static_cast<int>(month))) {
    return std::nullopt;
  }
  return CalendarDay{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::optional<CalendarDay> daily_day_of(std::string_view when, const CalendarDay& today, std::string& error) {
  const std::string named = "--daily=" + visible_text(std::string(when));
  long long number = 0;
  long long back = 0;
  // A lone '-' falls through to the date reading, which refuses it; -0 is today.
  if (when.size() > 1 && when[0] == '-' && read_digits(when.substr(1), back)) {
    number = today.number() - back;
  } else if (const std::optional<CalendarDay> day = read_calendar_day(when)) {
    number = day->number();
  } else {
    error = named + " is not a day: give a date, such as " + today.text() + ", or the days back, such as -3";
    return std::nullopt;
  }
  if (number > today.number()) {
    error = named + " is a day still to come: today is " + today.text();
    return std::nullopt;
  }
  // This also stops a huge count back before of_number narrows its year to int.
  if (number < first_daily_day.number()) {
    error = named + " is before " + first_daily_day.text() + ", the first day with a code of the day";
    return std::nullopt;
  }
  return CalendarDay::of_number(number);
}
