#pragma once

#include <string>
#include <vector>

// Breaks a text into lines of at most width characters, at spaces where it
// can and inside a word where a word is wider than a line.
std::vector<std::string> wrap_text(const std::string& text, int width);
