#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "round_record.h"

// The two readings of a log line's fields after its time, judged by the same
// checks. Only parse_record calls them.

// A line laid out as format_record writes it, every field in its place,
// read with no search for keys: nearly every line of a log is one. False
// for any other, damaged or only unusual, which the reading of fields in
// any order then judges.
bool parse_as_written(std::string_view line, std::size_t from, RoundSummary& summary);

// The fields in any order, as another version or a hand may have left
// them; a known key met twice makes the line damaged.
std::optional<RoundSummary> parse_any_order(std::string_view line, std::size_t from, std::int64_t time);
