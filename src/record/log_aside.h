#pragma once

#include <string>

// Moves the log at the path aside to a file beside it named by the date,
// as rounds-2026-12-19 (then rounds-2026-12-19.2 and on), never over
// another file and never deleting anything. The path it now has, or empty
// with the reason.
std::string move_log_aside(const std::string& path, const std::string& date, std::string& problem);
