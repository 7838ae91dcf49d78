#include "text_wrap.h"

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
  while (next_word(text, next, word)) {
    while (word.size() > limit) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.push_back(word.substr(0, limit));
      word.erase(0, limit);
    }
    if (word.empty()) {
      continue;
    }
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= limit) {
      line += " " + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}
