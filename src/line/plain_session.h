#pragma once

#include <cstdio>

#include "session.h"
#include "terminal_taking.h"

// The session line by line, for screen readers, pipes and terminals that
// cannot move a cursor: no curses and no escape sequence, each line a whole
// sentence, each guess one line of colour keys. The same controllers as on
// the screen take its keys, and the same handlers its signals. Returns the
// exit status.
int run_plain_session(Session& session, std::FILE* in, std::FILE* out, const TerminalTaking& take);

// A match of two players line by line, the codes typed unseen; the totals
// follow the analysis.
int run_plain_match(Session& session, int rounds, std::FILE* in, std::FILE* out, const TerminalTaking& take);
