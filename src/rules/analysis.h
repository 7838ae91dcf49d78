#pragma once

#include <string>
#include <vector>

#include "coach.h"
#include "round.h"
#include "solver.h"

// Pegs by the initials of their colours, a space apart; '-' for no peg.
std::string initials_of(const Code& pegs);

// The clues a round has given so far.
std::vector<Clue> clues_of(const Round& round);

// A finished round as text, one line a turn: the guess by initials, its
// marks, the codes still possible after it, whether it fitted the marks
// before it and what it cost against perfect play (an estimate, marked ~,
// where the coach has no exact figure); then the code. The round's line
// gives the turns the solver needs and the cost of all the guesses.
std::string analyse_round(const Round& round, int number, const Solver& solver, Coach& coach);

// A cost in turns, signed, to two places: +0.00, ~+0.25 for an estimate,
// >=+1.00 for a proven lower bound.
std::string cost_text(double turns, bool exact, bool at_least = false);
