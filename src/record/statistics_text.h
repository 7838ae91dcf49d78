#pragma once

#include <string>
#include <vector>

#include "statistics.h"

// The statistics of one setting in at most rows lines of at most width
// characters: the totals, then a bar chart of the turns taken to win with
// the row of this round's win marked (0: no win to mark). Bars are block
// characters when blocks is set, '#' otherwise. When the turns are more
// than the rows left, neighbouring turns share a row.
std::vector<std::string> statistics_lines(const SettingStatistics& stats, int max_guesses,
                                          int this_round_turns, int rows, int width, bool blocks);

// Every setting of the log (or those that pass the filter) as text.
std::string statistics_report(const Statistics& statistics, int code_length_only,
                              int guesses_only, bool blocks);
