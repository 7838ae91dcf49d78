#pragma once

#include <cstdint>
#include <vector>

#include "pegs.h"
#include "settings.h"
#include "turn_index.h"

// One turn as it was played: the guess and the marks it earned.
struct Turn {
  Guess guess;
  MarkerList markers;
};

enum class RoundState { in_play, won, lost, abandoned };

// The record of one round: its settings, its code and every turn so far.
// The board, the repaint after a resize and whatever reads a finished round
// all work from this one record.
class Round {
 public:
  Round() = default;
  Round(Settings settings, Code code, std::uint32_t start_state = 1);

  // Scores the guess, records the turn and settles the round when it is won
  // or its last turn is used. Only while in play.
  const Turn& play(Guess guess);

  const Settings& settings() const { return settings_; }
  // The generator's state before this round's code was drawn: its game ID.
  std::uint32_t start_state() const { return start_state_; }
  const Code& code() const { return code_; }
  const std::vector<Turn>& turns() const { return turns_; }
  // The turn a guess would be played in now.
  TurnIndex next_turn() const { return TurnIndex::at(turns_.size()); }
  RoundState state() const { return state_; }
  bool over() const { return state_ != RoundState::in_play; }
  bool won() const { return state_ == RoundState::won; }
  // Left by the player before it was over: it counts as played, not won.
  void abandon() { state_ = state_ == RoundState::in_play ? RoundState::abandoned : state_; }
  bool abandoned() const { return state_ == RoundState::abandoned; }
  // A round of a game ID played before: its code could be known.
  void mark_replay() { replay_ = true; }
  bool replay() const { return replay_; }
  // Help was shown during the round.
  void mark_assisted() { assisted_ = true; }
  bool assisted() const { return assisted_; }

 private:
  Settings settings_;
  Code code_;
  std::vector<Turn> turns_;
  RoundState state_ = RoundState::in_play;
  bool assisted_ = false;
  bool replay_ = false;
  std::uint32_t start_state_ = 1;
};
