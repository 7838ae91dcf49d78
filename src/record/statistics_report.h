#pragma once

#include <string>

#include "statistics.h"

// What --stats asks for: 0 and empty let every setting through.
struct ReportFilter {
  int code_length = 0;
  int max_guesses = 0;
  // "hard", or "daily" for the code of the day and its practice.
  std::string mode;
};

// Every setting of the log that passes the filter, as text, for --stats.
std::string statistics_report(const Statistics& statistics, const ReportFilter& filter, bool blocks);
