#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text from outside (a player's name) as a line holds it: made visible,
// at most so many bytes of whole characters, its spaces, '=', ',' and '%'
// written as %20, %3D, %2C and %25. And back, for a line's value, as
// long as the same cap allows.
inline constexpr std::size_t longest_log_word = 32;
std::string log_word(std::string_view text);
std::string log_word_text(std::string_view word);
