#include "key_at_a_time.h"

#include <cerrno>

#include <termios.h>
#include <unistd.h>

#include "terminal_state.h"

KeyAtATime::KeyAtATime() {
  use_terminal(STDIN_FILENO, STDERR_FILENO);
  save_terminal_modes();
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    // Ctrl-C and Ctrl-Z keep their signals.
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  save_program_modes();
  // A signal that ends the game at the question still ends its line.
  set_farewell("\n");
}

KeyAtATime::~KeyAtATime() {
  set_farewell("");
  restore_saved_modes();
}

std::optional<char> KeyAtATime::read() const {
  char key = 0;
  ssize_t n = 0;
  // A stop and its continue interrupt the read; the key is still to come.
  while ((n = ::read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
  }
  if (n != 1) {
    return std::nullopt;
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
  return key;
}
