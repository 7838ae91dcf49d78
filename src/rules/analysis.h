#pragma once

#include <string>
#include <vector>

#include "round.h"
#include "solver.h"

// Pegs by the initials of their colours, a space apart; '-' for no peg.
std::string initials_of(const Code& pegs);

// The clues a round has given so far.
std::vector<Clue> clues_of(const Round& round);

// A finished round as text, one line a turn: the guess by initials, its
// marks, the codes still possible after it and whether it fitted the marks
// before it; then the code and the turns the solver needs for it.
std::string analyse_round(const Round& round, int number, const Solver& solver);
