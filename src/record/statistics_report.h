#pragma once

#include <string>

#include "statistics.h"

// Every setting of the log (or those that pass the filter: 0 lets all
// through) as text, for --stats.
std::string statistics_report(const Statistics& statistics, int code_length_only, int guesses_only,
                              bool blocks);
