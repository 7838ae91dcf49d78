#include "clipboard.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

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

std::string clipboard_sequence(const std::string& text, Multiplexer innermost) {
  const std::string sequence = "\x1b]52;c;" + base64(text) + "\a";
  // tmux takes a plain one into its buffer, and sets the outer terminal's
  // clipboard from it, where its set-clipboard option lets it; its
  // passthrough would be dropped unless allow-passthrough is on.
  if (innermost == Multiplexer::screen) {
    std::string wrapped;
    for (std::size_t start = 0; start < sequence.size(); start += screen_piece) {
      wrapped += "\x1bP" + sequence.substr(start, screen_piece) + "\x1b\\";
    }
    return wrapped;
  }
  return sequence;
}

Multiplexer innermost_multiplexer(bool tmux_named, bool screen_named, std::string_view term,
                                  Multiplexer nearest_ancestor) {
  if (!tmux_named || !screen_named) {
    return tmux_named ? Multiplexer::tmux : screen_named ? Multiplexer::screen : Multiplexer::none;
  }
  if (nearest_ancestor != Multiplexer::none) {
    return nearest_ancestor;
  }
  return term.substr(0, 4) == "tmux" ? Multiplexer::tmux : Multiplexer::screen;
}

Multiplexer nearest_multiplexer_process() {
  // The parent's parent and on up, by /proc: a few steps to the session's
  // start, where init or a service manager ends the walk.
  long pid = static_cast<long>(getppid());
  for (int step = 0; step < 64 && pid > 1; ++step) {
    const std::string folder = "/proc/" + std::to_string(pid);
    std::ifstream comm_file(folder + "/comm");
    std::string name;
    if (!std::getline(comm_file, name)) {
      return Multiplexer::none;
    }
    // The program's own name, or tmux's server as it names itself; not
    // a program merely named after one (screen_test).
    if (name == "tmux" || name.compare(0, 5, "tmux:") == 0) {
      return Multiplexer::tmux;
    }
    if (name == "screen" || name == "SCREEN") {
      return Multiplexer::screen;
    }
    // The parent is the fourth field, after the name in brackets, which may
    // hold spaces itself.
    std::ifstream stat_file(folder + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(stat_file)), std::istreambuf_iterator<char>());
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) {
      return Multiplexer::none;
    }
    std::istringstream fields(stat.substr(name_end + 1));
    std::string state;
    long parent = 0;
    if (!(fields >> state >> parent)) {
      return Multiplexer::none;
    }
    pid = parent;
  }
  return Multiplexer::none;
}

bool copy_to_clipboard(const std::string& text) {
  const char* tmux = std::getenv("TMUX");
  const char* screen = std::getenv("STY");
  const char* term = std::getenv("TERM");
  const bool tmux_named = tmux != nullptr && *tmux != '\0';
  const bool screen_named = screen != nullptr && *screen != '\0';
  // The walk up the processes only where the two disagree.
  const Multiplexer ancestor =
      tmux_named && screen_named ? nearest_multiplexer_process() : Multiplexer::none;
  const std::string bytes = clipboard_sequence(
      text, innermost_multiplexer(tmux_named, screen_named, term != nullptr ? term : "", ancestor));
  const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) {
    return false;
  }
  const bool sent = write_all(terminal, bytes.data(), bytes.size());
  close(terminal);
  return sent;
}
