#include "clipboard.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "terminal_state.h"

namespace {

std::string base64(const std::string& text) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < text.size(); i += 3) {
    const unsigned value = static_cast<unsigned char>(text[i]) << 16 | static_cast<unsigned char>(text[i + 1]) << 8 |
                           static_cast<unsigned char>(text[i + 2]);
    out += digits[value >> 18 & 63];
    out += digits[value >> 12 & 63];
    out += digits[value >> 6 & 63];
    out += digits[value & 63];
  }
  if (i < text.size()) {
    const bool two = i + 1 < text.size();
    const unsigned value =
        static_cast<unsigned char>(text[i]) << 16 | (two ? static_cast<unsigned char>(text[i + 1]) << 8 : 0U);
    out += digits[value >> 18 & 63];
    out += digits[value >> 12 & 63];
    out += two ? digits[value >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

// GNU screen passes on at most a few hundred bytes in one of its own
// sequences: the payload goes in pieces, each wrapped.
constexpr std::size_t screen_piece = 240;

}  // namespace

std::string clipboard_sequence(const std::string& text, bool inside_tmux, bool inside_screen) {
  const std::string sequence = "\x1b]52;c;" + base64(text) + "\a";
  // tmux takes a plain one into its buffer, and sets the outer terminal's
  // clipboard from it, where its set-clipboard option lets it; its
  // passthrough would be dropped unless allow-passthrough is on.
  if (inside_screen && !inside_tmux) {
    std::string wrapped;
    for (std::size_t start = 0; start < sequence.size(); start += screen_piece) {
      wrapped += "\x1bP" + sequence.substr(start, screen_piece) + "\x1b\\";
    }
    return wrapped;
  }
  return sequence;
}

bool copy_to_clipboard(const std::string& text) {
  const char* tmux = std::getenv("TMUX");
  const char* screen = std::getenv("STY");
  const std::string bytes =
      clipboard_sequence(text, tmux != nullptr && *tmux != '\0', screen != nullptr && *screen != '\0');
  const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) {
    return false;
  }
  const bool sent = write_all(terminal, bytes.data(), bytes.size());
  close(terminal);
  return sent;
}
