#pragma once

#include <string>

// The keys of the first in_play colours, "r g y b m w", or their capitals
// ("R G Y B M W"), which note a colour.
enum class KeyCase { small, capital };
std::string colour_keys(int in_play, KeyCase key_case = KeyCase::small);
// Their names, "red, green, yellow, blue, magenta or white".
std::string colour_names(int in_play);
