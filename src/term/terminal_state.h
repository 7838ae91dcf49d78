#pragma once

#include <csignal>
#include <string>

// What is needed to give the terminal back from inside a signal handler,
// where curses itself cannot be called.

// The signals whose handlers give the terminal back: SIGINT, SIGTERM,
// SIGHUP and SIGQUIT.
sigset_t ending_signals();

// Records the terminal's modes; call before curses mode starts.
void save_terminal_modes();
// Prepares the byte string that undoes curses mode's visible changes; call
// once the terminal description is loaded, and again when the size changes.
void prepare_terminal_reset();
// Async-signal-safe: writes the prepared reset and restores the saved modes.
void restore_terminal_modes();

// Leaves curses mode, writes "kolorwright: <message>" on standard error and
// ends the process with status 1.
[[noreturn]] void end_with_error(const std::string& message);
