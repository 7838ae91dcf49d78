/*
 * Holds the options of one round with their defaults, and the bounds other code sizes its arrays
 * by. The constructor stores what it is given without checking it against those bounds.
 */
#pragma once

#include "variant.h"

// What a round is played with.
struct Settings {
  static constexpr int min_code_length = 4;
  // PackedCode has this many pegs, and its scoring sums six nibbles, so a static_assert there
  // refuses more.
  static constexpr int max_code_length = 6;
  static constexpr int default_code_length = 4;
  static constexpr int min_guesses = 1;
  static constexpr int max_guesses_allowed = 15;
  static constexpr int default_guesses = 10;

  Settings() = default;
  Settings(int code_length, int max_guesses, bool hard = false, Variant variant = {})
      : code_length(code_length), max_guesses(max_guesses), hard(hard), variant(variant) {}

  int code_length = default_code_length;
  int max_guesses = default_guesses;
  // A guess that contradicts an earlier turn's marks is not taken.
  bool hard = false;
  Variant variant;

  // A new field must be compared here too, or differing settings count as equal.
  bool operator==(const Settings& other) const {
    return code_length == other.code_length && max_guesses == other.max_guesses && hard == other.hard &&
           variant == other.variant;
  }
  bool operator!=(const Settings& other) const { return !(*this == other); }
};
