#pragma once

// While it lives, what is typed on the terminal at the descriptor is not
// shown, as a password prompt does; nothing where it is no terminal. A
// signal that ends the game, or stops it, meanwhile gives the terminal its
// echo back first (give_echo_back), and the continue hides it again
// (hide_echo_again): the signals are never held back, so that Ctrl-C ends
// the entry at once.
class EchoOff {
 public:
  explicit EchoOff(int fd);
  ~EchoOff();
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  bool changed_ = false;
};

// Async-signal-safe: the echo as it was, where an EchoOff took it away.
void give_echo_back();
// Async-signal-safe: the echo off again after a stop, while an EchoOff
// lives.
void hide_echo_again();
