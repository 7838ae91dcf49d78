#include "terminal_state.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct SavedModes {
  int fd;
  bool saved;
  termios modes;
};

SavedModes saved_modes[] = {{STDIN_FILENO, false, {}}, {STDOUT_FILENO, false, {}}};

char reset_bytes[512];
std::size_t reset_length = 0;

bool present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

void append_capability(const char* capability) {
  if (!present(capability)) {
    return;
  }
  const std::size_t length = std::strlen(capability);
  if (reset_length + length <= sizeof reset_bytes) {
    std::memcpy(reset_bytes + reset_length, capability, length);
    reset_length += length;
  }
}

const char* capability(const char* name) { return tigetstr(const_cast<char*>(name)); }

}  // namespace

sigset_t ending_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaddset(&signals, signal_number);
  }
  return signals;
}

void save_terminal_modes() {
  for (SavedModes& entry : saved_modes) {
    entry.saved = tcgetattr(entry.fd, &entry.modes) == 0;
  }
}

void prepare_terminal_reset() {
  // A handler must never see the string half written.
  const sigset_t ending = ending_signals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &ending, &previous);
  reset_length = 0;
  const char* move_to = capability("cup");
  if (present(move_to)) {
    append_capability(tiparm(move_to, LINES - 1, 0));
  }
  append_capability(capability("sgr0"));
  append_capability(capability("op"));
  append_capability(capability("cnorm"));
  append_capability(capability("rmkx"));
  append_capability(capability("rmcup"));
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void restore_terminal_modes() {
  std::size_t written = 0;
  while (written < reset_length) {
    const ssize_t n = write(STDOUT_FILENO, reset_bytes + written, reset_length - written);
    if (n <= 0) {
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  for (const SavedModes& entry : saved_modes) {
    if (entry.saved) {
      tcsetattr(entry.fd, TCSANOW, &entry.modes);
    }
  }
}

void end_with_error(const std::string& message) {
  if (!isendwin()) {
    endwin();
  }
  std::fprintf(stderr, "kolorwright: %s\n", message.c_str());
  std::fflush(stderr);
  std::exit(1);
}
