#include "text_wrap.h"

#include <utility>

#include "translation.h"

namespace {

// Splits at white space without a string stream: streams would bring the
// whole locale machinery into the program and its start-up.
bool next_word(const std::string& text, std::size_t& position, std::string& word) {
  // White space as the C locale has it, whatever the user's character set.
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (position < text.size() && blank(text[position])) {
    ++position;
  }
  const std::size_t start = position;
  while (position < text.size() && !blank(text[position])) {
    ++position;
  }
  word.assign(text, start, position - start);
  return !word.empty();
}

}  // namespace

std::vector<std::string> wrap_text(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) {
    return lines;
  }
  const auto limit = static_cast<std::size_t>(width);
  std::string line;
  std::string word;
  std::size_t next = 0;
  // Widths in columns, as the terminal shows the locale's characters.
  std::size_t used = 0;
  while (next_word(text, next, word)) {
    while (display_width(word) > limit) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
        used = 0;
      }
      std::string piece = fit_width(word, limit);
      if (piece.empty()) {
        piece = word.substr(0, 1);
      }
      word.erase(0, piece.size());
      lines.push_back(std::move(piece));
    }
    if (word.empty()) {
      continue;
    }
    const std::size_t width = display_width(word);
    if (line.empty()) {
      line = word;
      used = width;
    } else if (used + 1 + width <= limit) {
      line += " " + word;
      used += 1 + width;
    } else {
      lines.push_back(line);
      line = word;
      used = width;
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}
