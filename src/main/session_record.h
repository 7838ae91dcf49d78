#pragma once

#include <string>
#include <vector>

#include "lifecycle.h"
#include "round.h"
#include "round_log.h"
#include "setting_statistics.h"
#include "solver.h"

// What a session of either view does with its rounds: the mode each is
// recorded under, the record itself, and what is printed at the end.

// Only the first round of a daily session is the day's code.
std::string mode_of_round(std::size_t rounds_before, const SessionOptions& session, const Settings& settings);

// The date a round is recorded under: the code's own for the code of the
// day, so that one begun before midnight is that day's; else today's.
std::string date_of_round(const std::string& mode, const SessionOptions& session);

// What recording a round found: the figures of its setting, as the log
// holds them now, whether its game ID was played before, whether the line
// is in the log, and whether the figures are practice ones.
struct Recorded {
  SettingStatistics figures;
  bool replay = false;
  bool written = true;
  bool practice = false;
};

// Appends the session's round, played after rounds_before others, to the
// log under its mode and date.
Recorded record_round(RoundLog& log, const Round& round, std::size_t rounds_before, const SessionOptions& session,
                      const Settings& settings);

// A round the player left: once a guess was taken it is recorded as left
// and joins the rounds played; before that it is nothing.
void record_left(RoundLog& log, Round round, std::vector<Round>& played, const SessionOptions& session,
                 const Settings& settings);

// The line the round in play would be recorded with if it were left now,
// kept for a signal that ends the game to write.
void prepare_if_left(RoundLog& log, const Round& round, std::size_t rounds_before, const SessionOptions& session,
                     const Settings& settings);

// The analysis of each round (unless only the share blocks are wanted) and
// the share blocks, on standard output; with --copy, the blocks go to the
// clipboard too.
void print_results(const std::vector<Round>& played, const SessionOptions& session, const Solver& solver,
                   bool unicode);
