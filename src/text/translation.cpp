/*
 * Looks texts up in the gettext catalogue and measures them in terminal columns. start_translation
 * has to run before the rest, since it sets the locale that mbrtowc and wcwidth decode by and
 * binds the domain of the lookups. display_width and fit_width both step through next_character,
 * so measuring and cutting agree.
 */
#include "translation.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* domain = "kolorwright";

// The bytes and columns of the character that starts the text; a byte
// that starts no character takes one column, as visible_text shows it.
std::size_t next_character(std::string_view text, std::size_t& columns) {
  std::mbstate_t state{};
  wchar_t character = 0;
  const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
  // A null character gives length 0 and is counted as one byte, or the loops that advance by this
  // length would never end.
  if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) || length == 0) {
    columns = 1;
    return 1;
  }
  const int width = wcwidth(character);
  columns = width < 0 ? 1 : static_cast<std::size_t>(width);
  return length;
}

}  // namespace

const char* context_text(const char* joined, const char* text) {
  const char* found = dgettext(domain, joined);
  // Without a translation dgettext returns the pointer it was given, so comparing addresses is
  // enough to keep the context out of the text shown.
  return found == joined ? text : found;
}

void start_translation(const char* built_for) {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  std::string folder = built_for;
  char program[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length > 0) {
    // readlink adds no terminating null, so the length bounds the string. /opt/game/bin/play
    // becomes /opt/game/bin/../share/locale.
    std::string beside(program, static_cast<std::size_t>(length));
    beside.erase(beside.find_last_of('/') + 1);
    beside += "../share/locale";
    struct stat found {};
    if (stat(beside.c_str(), &found) == 0 && S_ISDIR(found.st_mode)) {
      folder = beside;
    }
  }
  bindtextdomain(domain, folder.c_str());
  textdomain(domain);
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // With two values, {3} is copied as it stands.
      if (index < values.size()) {
        out += *(values.begin() + index);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::size_t display_width(std::string_view text) {
  std::size_t total = 0;
  while (!text.empty()) {
    std::size_t columns = 0;
    text.remove_prefix(next_character(text, columns));
    total += columns;
  }
  return total;
}

std::string fit_width(std::string_view text, std::size_t width) {
  std::size_t used = 0;
  std::size_t kept = 0;
  while (kept < text.size()) {
    std::size_t columns = 0;
    const std::size_t length = next_character(text.substr(kept), columns);
    // Characters of no columns, such as combining marks, still fit once the width is used up. A
    // two-column character at width 1 gives an empty result.
    if (used + columns > width) {
      break;
    }
    used += columns;
    kept += length;
  }
  return std::string(text.substr(0, kept));
}
