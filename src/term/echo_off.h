#pragma once

#include <signal.h>

// While it lives, what is typed on the terminal at the descriptor is not
// shown, as a password prompt does; nothing where it is no terminal. The
// signals that end the game wait meanwhile, so that none leaves the
// terminal without its echo.
class EchoOff {
 public:
  explicit EchoOff(int fd);
  ~EchoOff();
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  bool changed_ = false;
  unsigned int before_ = 0;  // the local flags as they were
  sigset_t signals_before_;
};
