#pragma once

#include <cstddef>
#include <ctime>
#include <string>

class RoundLog;

// What the player is told of the round log on leaving: which of the
// session's rounds (played of them, waited of them held back a while) could
// not be written, or that those held back are written now, and the damaged
// lines that were passed over; empty for none.
std::string farewell_of(const RoundLog& log, std::size_t played = 0, bool waited = false);

// A date as 2026-12-18, in the player's time zone.
std::string local_date(std::time_t time);
