#pragma once

#include <functional>

// One story of signals for both views. A signal that ends the game writes
// the line of a round left in play, gives the terminal back (where curses
// mode has it) and ends the process; Ctrl-Z gives the terminal back until
// the continue; a file-size limit is a failed write, not the end.

// The handler for SIGINT; never returns.
void handle_interrupt(int signal_number);
// The handler for every other signal that ends the process: ends it by the
// same signal.
void handle_termination(int signal_number);
// The handlers for Ctrl-Z and for the continue after it.
void handle_stop(int signal_number);
void handle_continue(int signal_number);

// Runs take_terminal (which may start curses mode, and may throw) with
// every ending signal held, then installs the handlers on the signals that
// still had their default action: one ignored from the start, as under
// nohup, stays ignored.
void install_signal_handlers(const std::function<void()>& take_terminal);

// While a pager shows what the game writes: an ending signal, which the
// pager takes too (Ctrl-C in less), stops the writing instead of ending the
// game, which then waits for the pager, as git does, and only then ends by
// that signal. A signal ignored from the start stays ignored.
class PagerSignals {
 public:
  PagerSignals();
  ~PagerSignals();
  PagerSignals(const PagerSignals&) = delete;
  PagerSignals& operator=(const PagerSignals&) = delete;
  bool any_came() const;
  // Once the pager has ended: ends the process by the signal that came
  // meanwhile, if one did.
  void end_by_any_that_came() const;
};

// Registered with atexit: ends curses mode.
void restore_terminal();

// Set with std::set_terminate: an exception nobody caught gives the
// terminal back and says why, then ends the process as an abort does.
[[noreturn]] void handle_unexpected_error();
