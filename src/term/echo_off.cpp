#include "echo_off.h"

#include <termios.h>
#include <unistd.h>

#include "terminal_state.h"

EchoOff::EchoOff(int fd) : fd_(fd) {
  termios modes{};
  sigemptyset(&signals_before_);
  if (isatty(fd) && tcgetattr(fd, &modes) == 0) {
    const sigset_t ending = ending_signals();
    sigprocmask(SIG_BLOCK, &ending, &signals_before_);
    before_ = static_cast<unsigned int>(modes.c_lflag);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    changed_ = tcsetattr(fd, TCSAFLUSH, &modes) == 0;
    if (!changed_) {
      sigprocmask(SIG_SETMASK, &signals_before_, nullptr);
    }
  }
}

EchoOff::~EchoOff() {
  termios modes{};
  if (changed_ && tcgetattr(fd_, &modes) == 0) {
    modes.c_lflag = static_cast<tcflag_t>(before_);
    tcsetattr(fd_, TCSAFLUSH, &modes);
  }
  if (changed_) {
    sigprocmask(SIG_SETMASK, &signals_before_, nullptr);
  }
}
