#pragma once

#include <string>
#include <string_view>

// Text from outside (files, arguments, the environment) as it may reach a
// terminal: C0 and C1 controls, DEL, backslash and bytes that are not UTF-8
// are written as visible escapes (\e, \n, \x9b, \\), and the characters
// that reorder or break a line as \u202e, so that no such text can move
// the cursor, retitle a window, clear a screen or disguise what it says.
std::string visible_text(std::string_view text);
