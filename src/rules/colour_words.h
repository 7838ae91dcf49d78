#pragma once

#include <string>

// The keys of the first in_play colours, "r g y b m w", or their capitals.
std::string colour_keys(int in_play, bool capitals);
// Their names, "red, green, yellow, blue, magenta or white".
std::string colour_names(int in_play);
