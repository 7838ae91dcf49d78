#include "log_word.h"

#include "visible_text.h"

namespace {

// The bytes of whole characters, at most so many: a character of several
// bytes is not cut.
std::string_view whole_characters(std::string_view text, std::size_t most) {
  if (text.size() <= most) {
    return text;
  }
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
    --end;
  }
  return text.substr(0, end);
}

bool escaped_in_log(char c) { return c == ' ' || c == '=' || c == ',' || c == '%'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::string log_word(std::string_view text) {
  const std::string visible = visible_text(text);
  std::string word;
  for (char c : whole_characters(visible, longest_log_word)) {
    if (escaped_in_log(c)) {
      static constexpr char digits[] = "0123456789ABCDEF";
      word += '%';
      word += digits[static_cast<unsigned char>(c) >> 4];
      word += digits[static_cast<unsigned char>(c) & 0xFU];
    } else {
      word += c;
    }
  }
  return word;
}

std::string log_word_text(std::string_view word) {
  std::string text;
  for (std::size_t i = 0; i < word.size() && text.size() < longest_log_word + 4; ++i) {
    const int high = word[i] == '%' && i + 2 < word.size() ? hex_value(word[i + 1]) : -1;
    const int low = high >= 0 ? hex_value(word[i + 2]) : -1;
    if (low >= 0) {
      text += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      text += word[i];
    }
  }
  // From a file: whatever it holds is shown made visible, and no longer
  // than a name the game writes.
  return std::string(whole_characters(visible_text(text), longest_log_word));
}
