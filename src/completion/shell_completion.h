#pragma once

#include <string>
#include <vector>

#include "option_table.h"

// The completion scripts of the shells, each written from the table of
// options, so that a new option or value reaches every shell at once.
namespace shell_completion {
std::string bash(const std::vector<OptionInfo>& table);
std::string zsh(const std::vector<OptionInfo>& table);
std::string fish(const std::vector<OptionInfo>& table);

// The help line cut to its first clause, short enough for a menu beside
// the option: "pegs in the code, 4 to 6" of the whole line.
std::string summary(const char* text);
}  // namespace shell_completion
