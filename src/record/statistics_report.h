#pragma once

#include <optional>
#include <string>
#include <utility>

#include "statistics.h"

// What --stats asks for, each part apart: 0, empty and nothing let every
// setting through.
struct ReportFilter {
  ReportFilter() = default;
  ReportFilter(int code_length, int max_guesses, std::string mode, std::optional<int> colours = {},
               std::optional<bool> no_repeats = {}, std::optional<bool> blanks = {})
      : code_length(code_length), max_guesses(max_guesses), mode(std::move(mode)), colours(colours),
        no_repeats(no_repeats), blanks(blanks) {}

  int code_length = 0;
  int max_guesses = 0;
  // "hard", "normal" for the rounds that are not hard, or "daily" for the
  // code of the day and its practice.
  std::string mode;
  std::optional<int> colours;
  std::optional<bool> no_repeats;
  std::optional<bool> blanks;

  // What it asks for in words, such as "4 pegs, 6 colors, hard"; empty for
  // everything.
  std::string text() const;
};

// Every setting of the log that passes the filter, as text, for --stats.
std::string statistics_report(const Statistics& statistics, const ReportFilter& filter, bool blocks);
