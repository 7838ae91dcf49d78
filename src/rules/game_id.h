#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings.h"

// A game ID: the pegs, the turns, the variant and the generator's state at
// the start of a round, so that the same ID plays the same codes
// everywhere. Written as 4-10-XXXXXXXC: the state in seven characters of an
// alphabet without I, L, O and U, then a check character. Another variant
// than the first game's comes between, as 4-10-8NB-XXXXXXXC: the colours,
// then N for no repeats and B for empty holes.
struct GameId {
  GameId() = default;
  GameId(int code_length, int max_guesses, std::uint32_t state, Variant variant = {})
      : code_length(code_length), max_guesses(max_guesses), state(state), variant(variant) {}

  int code_length = Settings::default_code_length;
  int max_guesses = Settings::default_guesses;
  std::uint32_t state = 1;  // 1 to 2147483646, as the engine holds it
  Variant variant;
};

// The ID of a round of the setting that starts from the state.
inline GameId game_id_of(const Settings& settings, std::uint32_t state) {
  return GameId{settings.code_length, settings.max_guesses, state, settings.variant};
}

std::string format_game_id(const GameId& id);

// Case does not matter, and O, I and L read as 0, 1 and 1. On a malformed
// ID or a wrong check character, nothing, and why in the error.
std::optional<GameId> parse_game_id(std::string_view text, std::string& error);
// The same reading, with no word of why: for the log, which holds an ID on
// every line.
std::optional<GameId> read_game_id(std::string_view text);

// The seed of the day's code: the same for everyone on that date with the
// same pegs and turns.
std::uint32_t daily_seed(int year, int month, int day, int code_length, int max_guesses,
                         const Variant& variant = {});
