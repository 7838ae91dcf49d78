#pragma once

#include "look.h"
#include "preferences.h"
#include "session.h"
#include "terminal_taking.h"

// The session on the screen: builds the game, installs the handlers and
// plays rounds until the player declines another or leaves; then the
// analysis of each round and a block to share it go to standard output.
// What ends the game early is reported once the terminal is given back.
// Returns the exit status.
int run_session(Session& session, LookChoice look, Preferences preferences, const TerminalTaking& take);

// A match of two players on the screen: each round's maker types a code no
// one sees, the other breaks it on the usual board; the totals follow the
// analysis.
int run_screen_match(Session& session, int rounds, LookChoice look, Preferences preferences,
                     const TerminalTaking& take);
