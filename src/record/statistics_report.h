#pragma once

#include <optional>
#include <string>
#include <utility>

#include "statistics.h"

// What --stats asks for: 0 and empty let every setting through.
struct ReportFilter {
  ReportFilter() = default;
  ReportFilter(int code_length, int max_guesses, std::string mode, std::optional<Variant> variant = {})
      : code_length(code_length), max_guesses(max_guesses), mode(std::move(mode)), variant(variant) {}

  int code_length = 0;
  int max_guesses = 0;
  // "hard", or "daily" for the code of the day and its practice.
  std::string mode;
  // Given: only rounds of this variant.
  std::optional<Variant> variant;
};

// Every setting of the log that passes the filter, as text, for --stats.
std::string statistics_report(const Statistics& statistics, const ReportFilter& filter, bool blocks);
