#pragma once

#include <string>
#include <vector>

#include "saved_rounds.h"

// The rounds in play, saved for later, of every setting: what --saved
// lists, newest first, and the question before one is given up.

// Two lines a round: its setting and the turns taken; then the day it was
// saved and how to go on with it, by its game ID.
std::string saved_list_line(const SavedRounds::Found& found);
// The question before the round is given up, on a terminal.
std::string give_up_question(const SavedRound& saved);
