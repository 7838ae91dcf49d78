#pragma once

#include "entry_step.h"
#include "key.h"
#include "scoring.h"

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

// Which turn's marks to give again: the arrows choose among the turns, a
// digit names one, Enter takes it.
class TurnChoice {
 public:
  using Step = EntryStep;
  using Outcome = EntryStep::Outcome;

  // The latest turn is chosen first.
  explicit TurnChoice(int latest) : latest_(latest), chosen_(latest) {}

  Step take(Key key);
  int chosen() const { return chosen_; }

 private:
  int latest_;
  int chosen_;
};
