#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setting_statistics.h"

// A bar chart of the turns taken to win, a line a row: the turns, a bar and
// the count, with the row of marked (0: none) flagged " <". When the turns
// are more than rows (0: no limit), neighbouring turns share a row, the
// turns shared as evenly as they go among all the rows. Bars
// are block characters when blocks is set, '#' otherwise.
std::vector<std::string> win_chart(const SettingStatistics& stats, int max_guesses, int marked, int rows,
                                   int width, bool blocks);

// A share of a whole, rounded, as "62%"; "0%" of nothing.
std::string percent(std::int64_t part, std::int64_t whole);
