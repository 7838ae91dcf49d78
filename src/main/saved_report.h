#pragma once

#include "options.h"

// --saved: the rounds in play of every setting, newest first; with
// --discard, the one of that ID given up, once the player agrees on the
// terminal or gave --yes. Returns the exit status.
int saved_rounds_report(const CommandLine& command_line);
