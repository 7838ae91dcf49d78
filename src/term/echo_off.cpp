#include "echo_off.h"

#include <csignal>

#include <termios.h>
#include <unistd.h>

namespace {

// What the handlers need, set before the echo goes and cleared before it
// comes back.
termios modes_before{};
termios modes_hidden{};
volatile sig_atomic_t hidden_fd = -1;

}  // namespace

EchoOff::EchoOff(int fd) {
  termios modes{};
  if (isatty(fd) && tcgetattr(fd, &modes) == 0) {
    modes_before = modes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    modes_hidden = modes;
    // Set first: a signal from here on finds the modes to give back.
    hidden_fd = fd;
    changed_ = tcsetattr(fd, TCSAFLUSH, &modes_hidden) == 0;
    if (!changed_) {
      hidden_fd = -1;
    }
  }
}

EchoOff::~EchoOff() {
  if (changed_) {
    const int fd = hidden_fd;
    hidden_fd = -1;
    tcsetattr(fd, TCSAFLUSH, &modes_before);
  }
}

void give_echo_back() {
  const int fd = hidden_fd;
  if (fd >= 0) {
    tcsetattr(fd, TCSANOW, &modes_before);
  }
}

void hide_echo_again() {
  const int fd = hidden_fd;
  if (fd >= 0) {
    tcsetattr(fd, TCSANOW, &modes_hidden);
  }
}
