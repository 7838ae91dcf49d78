#pragma once

#include <cstddef>
#include <vector>

#include "entry_step.h"
#include "key.h"
#include "scoring.h"
#include "turn_index.h"

// The player's marks for the solver's guess, a key at a time: a digit for
// the red marks, then one for the white; r and w add one of each, R and W
// take one away; Backspace starts again and Enter takes them.
class MarkEntry {
 public:
  using Step = EntryStep;
  using Outcome = EntryStep::Outcome;

  explicit MarkEntry(int length) : length_(length) {}

  Step take(Key key);
  const Marks& marks() const { return marks_; }

 private:
  int length_;
  Marks marks_;
  // The next digit is the white marks' count.
  bool white_next_ = false;
};

// Which turn's marks to give again, among the turns that cannot all be
// right (no other turn put right would mend them): the arrows choose among
// them, a digit names one, Enter takes it.
class TurnChoice {
 public:
  using Step = EntryStep;
  using Outcome = EntryStep::Outcome;

  // The turns, in order; the latest is chosen first. A digit is a turn's
  // number, as the player reads it.
  explicit TurnChoice(std::vector<TurnIndex> turns);

  Step take(Key key);
  TurnIndex chosen() const { return turns_[chosen_]; }

 private:
  std::vector<TurnIndex> turns_;
  std::size_t chosen_;
};
