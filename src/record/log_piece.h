#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "round_log.h"

// A piece of the log as its thread parses it: facts about each line that
// hold nothing of its text, and the lines with an ID, by their shard, for
// the check for replays.

inline constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

// What the statistics take of a line, worked out where it was parsed: in
// 8 bytes, since a wave holds a few hundred thousand of them.
struct LineFacts {
  LineFacts()
      : daily(false), won(false), assisted(false), empty(false), first(true), marks_checked(false),
        marks_right(false) {}

  Outcome outcome() const { return Outcome{daily, day, won, assisted, turns_used, marks_checked, marks_right}; }

  std::int32_t day = 0;  // a daily round's date as a day number
  std::int16_t setting = -1;  // in the piece's settings; -1 for a line that is no round
  std::uint8_t turns_used = 0;
  bool daily : 1;
  bool won : 1;
  bool assisted : 1;
  bool empty : 1;
  bool first : 1;  // the first round of its ID, or one drawn at random
  bool marks_checked : 1;
  bool marks_right : 1;
};
static_assert(sizeof(LineFacts) == 8, "a line's facts stay small");

// A line with a game ID, as the check for replays reads it: in its shard's
// list, in order, so that the check reads the list straight through and
// goes to the line's facts only for a replay.
struct IdLine {
  std::uint64_t id = 0;
  std::uint32_t line = 0;  // in its piece
  bool drawn = false;  // drawn at random: counts whatever its ID
};

constexpr std::size_t setting_numbers = (Settings::max_code_length - Settings::min_code_length + 1) *
                                        Settings::max_guesses_allowed * std::size(round_modes) *
                                        (Variant::max_colours - Variant::min_colours + 1) * 2 * 2;
static_assert(setting_numbers < 32768, "a setting's place fits a line's facts");

// On cache lines of its own: the threads add to their pieces side by side.
struct alignas(64) RoundLog::Piece {
  std::vector<SettingKey> settings;  // each distinct one, as first met
  std::vector<int> setting_of = std::vector<int>(setting_numbers, -1);  // by number, its place in settings
  std::vector<LineFacts> lines;
  std::vector<SettingStatistics*> figures;  // each setting's, in the statistics
  // The lines with an ID, by the shard of their ID, each in order.
  std::array<std::vector<IdLine>, Statistics::id_shards> by_shard;
  // The rounds of matches, in order: few, and their names are text.
  std::vector<MatchRound> match_rounds;
  // What its thread reads into, a block at a time.
  std::unique_ptr<char[]> bytes;
  std::size_t room = 0;

  // Parsed into facts that hold nothing of the text, so that the bytes may
  // go as soon as they are parsed.
  void parse(std::string_view text, std::int64_t latest_time);
  // Empty again, its room kept for the next wave.
  void clear();
};
