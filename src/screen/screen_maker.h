#pragma once

#include "look.h"
#include "maker_session.h"
#include "preferences.h"
#include "terminal_taking.h"

// The other side of the board on the screen: the solver's guesses on the
// board, the player's marks typed below. Returns the exit status.
int run_screen_maker(MakerSession& maker, LookChoice look, Preferences preferences, const TerminalTaking& take);
