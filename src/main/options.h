#pragma once

#include "settings.h"

// What the command line asks for.
struct CommandLine {
  enum class Outcome { play, usage_error };
  Outcome outcome = Outcome::play;
  Settings settings;
};

// Reads -c and -g and clamps them. A help request or an option error is
// reported in the result, after getopt's own diagnostic; the caller prints
// the usage line and decides how to end.
CommandLine parse_command_line(int argc, char** argv);

void print_usage();

// Reads an option value the way atoi does, saturating at the limits of int
// instead of leaving an out-of-range value undefined.
int read_option_value(const char* text);
