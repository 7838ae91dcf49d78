#pragma once

#include <csignal>
#include <string>

// What is needed to give the terminal back, and take it again, from inside
// a signal handler, where curses itself cannot be called.

// Every signal that ends the process by default and can be caught, but
// SIGXFSZ: a file-size limit is a failed write, not the end of the game.
const int* ending_signal_list(std::size_t& count);
sigset_t ending_signals();

// The descriptors of the terminal played on: standard input and output
// unless set otherwise, before its modes are saved.
void use_terminal(int input, int output);
int terminal_input();
int terminal_output();

// Async-signal-safe: writes all the bytes, going on after an interrupted
// write; false at the first other failure.
bool write_all(int fd, const char* data, std::size_t length);

// A string capability of the loaded terminal description; nullptr where
// the description lacks it.
const char* terminfo_string(const char* name);

// Records the terminal's modes; call before curses mode starts.
void save_terminal_modes();
// Records the modes curses mode runs in, for a resume after a stop.
void save_program_modes();
// Prepares the byte strings that leave and enter curses mode's visible
// state; call once the terminal description is loaded, and again when the
// size changes.
void prepare_terminal_reset();
// The mouse reports are on: the reset turns them off, and the return after
// a stop on again.
void set_mouse_reset(bool on);
// Bracketed paste is on: the same for its switch, the terminal's own.
void set_paste_reset(bool on);
bool paste_reset();
// Sends the terminal that capability of its description, where it has it:
// to the terminal played on, which standard output may not be.
void send_capability(const char* name);
// Curses mode has ended for good: from now on the two below send the
// terminal nothing but the farewell.
void note_terminal_given_back();
// Async-signal-safe: writes the prepared reset, waits until the terminal has
// taken it, and restores the saved modes, whatever the write did; then the
// farewell, unless the game is only stopping for a while. Stopping for a
// while, it sends nothing once the shell has taken the terminal. The work
// given as meanwhile runs while the terminal reads the reset, and also
// when nothing is sent.
enum class Leaving { for_good, for_a_while };
void restore_terminal_modes(Leaving leaving = Leaving::for_good, void (*meanwhile)() = nullptr);
// Async-signal-safe, inside a handler that blocks SIGCONT: whether the
// process was continued since the handler began, which means it was stopped
// meanwhile (at SIGTTOU, the shell having taken the terminal first) and the
// stop it was handling is over.
bool continued_while_leaving();
// Gives the terminal back the modes recorded before curses mode, sending it
// nothing.
void restore_saved_modes();
// Async-signal-safe: after a stop, enters curses mode's screen and modes
// again and notes it, so that the next key read repaints.
void resume_terminal_modes();
// A line for standard error once the terminal is given back, whichever way
// the game ends; empty for none.
void set_farewell(const std::string& text);
// Adds to that line without allocating, so that it works when memory has
// run out.
void add_to_farewell(const char* text);

// True once after each resume.
bool take_resumed();
