#pragma once

#include <optional>
#include <string>

#include "round.h"
#include "round_record.h"

// The list of rounds played, newest first, and a look back at one of them.

// The heads of the list's columns, and one round's row: its number (1 is
// the newest), date, result, turns, game ID and setting.
std::string history_heading();
std::string history_row(int number, const RoundSummary& round);

// The round as it was played, to analyse; nothing where its guesses do not
// make the round the line says.
std::optional<Round> round_of_record(const RoundRecord& record);
