#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pegs.h"

// The first line of a saved round's file: the format's name and version.
inline constexpr std::string_view saved_format = "kolorwright saved round";
inline constexpr int saved_version = 1;

// A round in play, as kept on disk between turns: all it takes to go on
// where the player was. Never the code: the game ID draws it again.
struct SavedRound {
  std::string id;  // the round's game ID: its setting and its code
  std::string mode = "normal";
  std::string date;  // the local date the round counts on
  bool hard = false;
  bool assisted = false;
  bool drawn = false;  // drawn at random, so never a replay
  std::vector<Guess> guesses;
  // The log's length when the round was saved: a line of its ending can
  // only come after it.
  long long log_size = 0;
  std::int64_t time = 0;  // when last saved, seconds since the epoch
};

std::string format_saved_round(const SavedRound& saved);

// What a file holds, or nothing and why: damaged, or of a newer version.
// The guesses are checked against the setting the ID names.
std::optional<SavedRound> parse_saved_round(std::string_view text, std::string& problem);
