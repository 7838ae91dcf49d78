#pragma once

#include <cstdint>
#include <string_view>

// The dates and times of the log's lines, in UTC, read without the local
// zone and without the library's parsing, which costs more than a line.

// 2026-12-18, as days since 1970-01-01; false for a malformed date.
bool read_date(std::string_view text, std::int64_t& days);
// 2026-12-18T12:00:00Z, as seconds since the epoch.
bool read_time(std::string_view text, std::int64_t& time);
// Days from 1970-01-01 to a date written as 2026-12-18; 0 for a malformed one.
long long day_number(std::string_view date);
