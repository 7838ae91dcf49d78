#pragma once

#include <ctime>
#include <string>

class RoundLog;

// What the player is told of the round log on leaving: rounds that could
// not be written, and damaged lines that were passed over; empty for none.
std::string farewell_of(const RoundLog& log);

// A date as 2026-12-18, in the player's time zone.
std::string local_date(std::time_t time);
