#pragma once

#include <optional>
#include <vector>

#include "change.h"
#include "guess_editor.h"
#include "key.h"
#include "settings.h"
#include "solver.h"

// One turn's input, a key at a time: typing the guess, the help open over
// it, and the question whether to leave. A guess is taken when the cursor
// passes the last field, or, where Enter must confirm it, when Enter is
// pressed there. In hard mode a guess that contradicts an earlier turn is
// refused, and the reason shows until the next key, which then edits the
// fields as usual. Once a turn is taken, leaving asks whether to save the
// round for later or give it up, where the round may be saved.
class TurnFlow {
 public:
  enum class Mode { typing, confirming, refused, help, leaving };
  // Whether the round in play may be kept for later once a turn is taken:
  // a lesson's is only left.
  enum class Saving { offered, not_offered };
  // What the key asks of the game beyond drawing.
  // leave gives the round up; save keeps it for later, once a turn is taken;
  // list asks for the codes still possible.
  enum class Outcome { none, taken, hint, list, note, leave, save, ended };
  struct Step {
    Change change = Change::nothing;
    Outcome outcome = Outcome::none;
    PegColor noted = no_peg;  // with note: the colour whose note to cycle
  };

  // The settings decide the length; in hard mode the turns played so far
  // decide what fits.
  TurnFlow(const Settings& settings, std::vector<Clue> clues, bool confirm = false,
           Saving saving = Saving::offered);

  Step take(Key key);
  // Whether a key that came in pasted text may be taken: a colour, or the
  // blank where blanks are played, while the guess is being typed. The
  // rest of a paste would ask for hints or answer questions.
  bool pastes(Key key) const;

  Mode mode() const { return mode_; }
  const GuessEditor& editor() const { return editor_; }
  // Why the guess was refused, while that shows.
  const std::optional<Contradiction>& refusal() const { return refusal_; }
  // The guess as typed; once taken, the turn's guess.
  const Guess& guess() const { return editor_.fields(); }

 private:
  Step type(Key key);
  // Typing, or waiting for Enter where the cursor has passed the last field.
  Mode resumed_mode() const;
  // The guess is complete: taken, or refused in hard mode.
  Step complete(Step step);

  GuessEditor editor_;
  bool hard_;
  bool blanks_;
  int colours_;
  bool confirm_;
  std::vector<Clue> clues_;
  bool savable_;
  Mode mode_ = Mode::typing;
  std::optional<Contradiction> refusal_;
};
