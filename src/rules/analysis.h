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

// What the analysis says of one turn, in a few dozen bytes: a session keeps it
// for every turn it played.
struct TurnFigures {
  // The codes still possible after it; what it could have left, the most,
  // and the same for the better guess.
  std::uint64_t left : 20;
  std::uint64_t most_left : 20;
  std::uint64_t better_most : 20;
  std::uint64_t exact : 1;
  std::uint64_t at_least : 1;
  std::uint64_t unbreakable : 1;
  std::uint64_t below_hundredth : 1;  // a cost that is not nothing, though it rounds to it
  // What it and the better guess could have left on average over the codes
  // possible before it, in tenths.
  std::uint64_t average_tenths : 23;
  std::uint64_t better_average_tenths : 23;
  std::uint64_t fitted : 1;  // it fitted the marks before it
  std::uint64_t better_exact : 1;  // the better guess is a best one, not the estimate's choice
  std::uint64_t told_nothing : 1;  // every code it could leave was possible before, and it did not win
  std::uint64_t past_breaking : 1;  // no guess could have kept every code breakable
  // What the guess cost in hundredths, as shown; where it leaves codes the
  // turns left cannot all break, how many at best (0 where not counted).
  std::uint64_t value : 20;
  // A best guess at the position, four bits a peg (its number plus one);
  // 0 for none. Where the guess played is a best one, none.
  std::uint64_t better_pegs : 24;
  TurnFigures()
      : left(0), most_left(0), better_most(0), exact(0), at_least(0), unbreakable(0), below_hundredth(0),
        average_tenths(0), better_average_tenths(0), fitted(0), better_exact(0), told_nothing(0), past_breaking(0),
        value(0), better_pegs(0) {}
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
// >=+1.00 for a proven lower bound, <+0.01 for one that is not nothing but
// rounds to it.
std::string cost_text(double turns, bool exact, bool at_least = false);

// The sentence for a guess after which no play breaks every code within
// the turns left.
inline constexpr const char* unbreakable_text = "leaves codes that the turns left cannot all break";
