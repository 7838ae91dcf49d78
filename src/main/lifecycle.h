#pragma once

#include "look.h"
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

// Builds the game on the screen, installs the handlers and plays rounds
// until the player declines another. Returns the exit status.
int run_session(SecretCode code, int max_guesses, LookChoice look = {});
// The same with every setting; after the last round, the analysis of each
// round goes to standard output.
int run_session(SecretCode code, Settings settings, LookChoice look);
