#pragma once

#include <string>

#include "options.h"

// What the command line prints instead of playing; each returns the exit
// status.

// The figures of the log, of the setting the options name.
int print_statistics(const CommandLine& command_line);
// Moves the log aside, once the player agrees on the terminal or gave yes.
int reset_statistics(bool yes);
// The rounds played, newest first, through a pager on a terminal; or, for
// a number or a game ID, that round's board on the screen to step through
// (unless plain), then its turns and analysis.
int print_history(const std::string& which, const LookChoice& look, bool plain);
