#pragma once

// Reads -c and -g into the two values and clamps them; a help request or an
// option error writes the usage line and ends the process with status 1.
void parse_command_line(int argc, char** argv, int& code_length, int& guesses);

void print_usage();

// Reads an option value the way atoi does, saturating at the limits of int
// instead of leaving an out-of-range value undefined.
int read_option_value(const char* text);
