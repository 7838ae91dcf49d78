#include "civil_date.h"

#include <array>
#include <cstring>

#include "line_numbers.h"

namespace {

// Days from 1970-01-01 to a civil date, for UTC without the local zone.
std::int64_t days_from_civil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return static_cast<std::int64_t>(era) * 146097 + day_of_era - 719468;
}

// Dates read before on this thread, by their day of the month: a log's
// lines come a few days at a time, and each line names its date twice.
struct KnownDate {
  char text[10] = {};
  std::int64_t days = 0;
  bool known = false;
};
constexpr std::size_t known_dates = 32;

// Ten bytes compared as two words, with no call.
bool same_date(const char* a, const char* b) {
  std::uint64_t a8 = 0, b8 = 0;
  std::uint16_t a2 = 0, b2 = 0;
  std::memcpy(&a8, a, 8);
  std::memcpy(&b8, b, 8);
  std::memcpy(&a2, a + 8, 2);
  std::memcpy(&b2, b + 8, 2);
  return a8 == b8 && a2 == b2;
}

}  // namespace

bool read_date(std::string_view text, std::int64_t& days) {
  if (text.size() != 10) {
    return false;
  }
  thread_local std::array<KnownDate, known_dates> known{};
  KnownDate& slot = known[static_cast<unsigned char>(text[8] * 10 + text[9]) % known_dates];
  if (slot.known && same_date(slot.text, text.data())) {
    days = slot.days;
    return true;
  }
  int year = 0, month = 0, day = 0;
  if (text[4] != '-' || text[7] != '-' || !read_int(text.substr(0, 4), year) || !read_int(text.substr(5, 2), month) ||
      !read_int(text.substr(8, 2), day) || month < 1 || month > 12 || day < 1 || day > 31) {
    return false;
  }
  days = days_from_civil(year, month, day);
  std::memcpy(slot.text, text.data(), sizeof slot.text);
  slot.days = days;
  slot.known = true;
  return true;
}

bool read_time(std::string_view text, std::int64_t& time) {
  // 2026-12-18T12:00:00Z
  if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
    return false;
  }
  std::int64_t days = 0;
  int hour = 0, minute = 0, second = 0;
  if (!read_date(text.substr(0, 10), days) || !two_digits(&text[11], hour) || !two_digits(&text[14], minute) ||
      !two_digits(&text[17], second) || hour > 23 ||
      minute > 59 || second > 60) {
    return false;
  }
  time = days * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

long long day_number(std::string_view date) {
  std::int64_t days = 0;
  return read_date(date, days) ? days : 0;
}
