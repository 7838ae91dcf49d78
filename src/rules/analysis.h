#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "coach.h"
#include "round.h"
#include "solver.h"

// Pegs by the initials of their colours, a space apart; '-' for no peg.
std::string initials_of(const Code& pegs);

// The clues a round has given so far.
std::vector<Clue> clues_of(const Round& round);

// What the analysis says of one turn, in eight bytes: a session keeps it
// for every turn it played.
struct TurnFigures {
  std::int32_t cost_hundredths = 0;  // what the guess cost, as shown
  std::uint32_t left : 24;  // codes still possible after it
  std::uint32_t exact : 1;
  std::uint32_t at_least : 1;
  std::uint32_t fitted : 1;  // it fitted the marks before it
  TurnFigures() : left(0), exact(0), at_least(0), fitted(0) {}
};

// What the analysis says of a finished round, in figures: the costly part,
// worked out as the round ends; the text is written from it at the end.
struct RoundFigures {
  int par = 0;  // the turns the solver needs
  std::optional<long long> perfect_hundredths;  // perfect play's average, where known
  std::vector<TurnFigures> turns;
};
RoundFigures analysis_figures(const Round& round, const Solver& solver, Coach& coach);
std::string analysis_text(const Round& round, int number, const RoundFigures& figures);

// A finished round as text, one line a turn: the guess by initials, its
// marks, the codes still possible after it, whether it fitted the marks
// before it and what it cost against perfect play (an estimate, marked ~,
// where the coach has no exact figure); then the code. The round's line
// gives the turns the solver needs and the cost of all the guesses.
std::string analyse_round(const Round& round, int number, const Solver& solver, Coach& coach);

// A cost in turns, signed, to two places: +0.00, ~+0.25 for an estimate,
// >=+1.00 for a proven lower bound.
std::string cost_text(double turns, bool exact, bool at_least = false);
