#pragma once

#include <string>
#include <vector>

#include "round.h"
#include "setting_statistics.h"

// The figures of a setting in the info window, in at most rows lines of at
// most width characters: the totals, then the chart of turns to win with
// the round just played marked when it was won.
// The chart's rows at most: what the panel has below the tallest legend,
// with a label and the comparison beside the game ID.
constexpr int statistics_chart_rows = 4;

std::vector<std::string> statistics_panel_lines(const SettingStatistics& figures, const Round& round, int rows,
                                                int width, bool blocks);
