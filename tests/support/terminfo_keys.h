#pragma once

#include <string>

// The string capability of a terminal type, as its terminfo entry gives it;
// empty when the entry lacks it. Throws when there is no such entry.
std::string terminfo_string(const std::string& term, const std::string& capability);
