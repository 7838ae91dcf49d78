#include "key_lines.h"

#include <algorithm>

std::vector<std::string> key_lines(const std::string& keys, const std::string& text, std::size_t key_width,
                                   std::size_t width) {
  const std::size_t column = 2 + std::max(key_width, keys.size() + 2);
  std::vector<std::string> lines;
  std::string line = "  " + keys;
  line.resize(column, ' ');
  std::size_t start = 0;
  bool first_word = true;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
    if (!first_word && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line = std::string(column, ' ');
      first_word = true;
    }
    line += (first_word ? "" : " ") + word;
    first_word = false;
    start = space == std::string::npos ? text.size() : space + 1;
  }
  lines.push_back(line);
  return lines;
}
