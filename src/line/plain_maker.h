#pragma once

#include <cstdio>

#include "maker_session.h"
#include "terminal_taking.h"

// The other side of the board line by line: the solver's guess a line, the
// player's marks a line back. Returns the exit status.
int run_plain_maker(MakerSession& session, std::FILE* in, std::FILE* out, const TerminalTaking& take);
