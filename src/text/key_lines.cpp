/*
 * Builds the lines in one pass: the keys, padded to the text column, start the first line, then
 * words are added until one would pass the width, and the next line starts with spaces up to that
 * column.
 */
#include "key_lines.h"

#include <algorithm>

#include "translation.h"

std::vector<std::string> key_lines(const std::string& keys, const std::string& text, std::size_t key_width,
                                   std::size_t width) {
  // Widths as the terminal shows them: a translation's letters may take
  // more than one byte each.
  const std::size_t column = 2 + std::max(key_width, display_width(keys) + 2);
  std::vector<std::string> lines;
  std::string line = "  " + keys;
  std::size_t used = display_width(line);
  // With key_width 10, keys 3 columns wide give a column of 2 + max(10, 5) = 12 and 5 used, so 7
  // spaces follow.
  line.append(column > used ? column - used : 0, ' ');
  used = std::max(used, column);
  std::size_t start = 0;
  bool first_word = true;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
    const std::size_t word_width = display_width(word);
    // Without the first_word test, a word too wide for the line would push one holding no text.
    if (!first_word && used + 1 + word_width > width) {
      lines.push_back(line);
      line = std::string(column, ' ');
      used = column;
      first_word = true;
    }
    line += (first_word ? "" : " ") + word;
    used += (first_word ? 0 : 1) + word_width;
    first_word = false;
    start = space == std::string::npos ? text.size() : space + 1;
  }
  lines.push_back(line);
  return lines;
}
