#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A row of a help's table of keys: the keys indented by two, then what they
// do from the column after key_width, wrapped under that column so that no
// line is wider than width. Keys too wide for the column widen it.
std::vector<std::string> key_lines(const std::string& keys, const std::string& text, std::size_t key_width,
                                   std::size_t width);
