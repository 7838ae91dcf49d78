#pragma once

#include <ctime>
#include <string>

#include "look.h"
#include "preferences.h"
#include "secret_code.h"
#include "settings.h"

// The handler for SIGINT; never returns.
void handle_interrupt(int signal_number);

// The handler for every other signal that ends the process: gives the
// terminal back, then ends the process by the same signal.
void handle_termination(int signal_number);

// The handlers for Ctrl-Z and for the continue after it: the terminal is
// given back on every stop and taken again on every continue.
void handle_stop(int signal_number);
void handle_continue(int signal_number);

// Registered with atexit: ends curses mode.
void restore_terminal();

// Set with std::set_terminate: an exception nobody caught gives the
// terminal back and says why, then ends the process as an abort does.
[[noreturn]] void handle_unexpected_error();

class RoundLog;

// What the player is told of the round log on leaving: rounds that could
// not be written, and damaged lines that were passed over; empty for none.
std::string farewell_of(const RoundLog& log);

// A date as 2026-12-18, in the player's time zone.
std::string local_date(std::time_t time);

// How a session's rounds are named and shared.
struct SessionOptions {
  // For the code of the day: its date, and whether it was played already.
  std::string daily_date;
  bool daily_practice = false;
  // Print only the share blocks at the end, not the analysis.
  bool share_only = false;
  // Send the share blocks to the terminal's clipboard as well.
  bool copy = false;
  // How the player likes to type.
  Preferences preferences;
};

// Builds the game on the screen, installs the handlers and plays rounds
// until the player declines another; then the analysis of each round and a
// block to share it go to standard output. The log is the one the caller
// may have read already: a session reads it once. What ends the game early is
// reported once the terminal is given back. Returns the exit status.
int run_session(RoundLog& log, SecretCode code, Settings settings, LookChoice look, SessionOptions session = {});
