#include "turn_flow.h"

#include <algorithm>
#include <utility>

#include "colours.h"

TurnFlow::TurnFlow(const Settings& settings, std::vector<Clue> clues, bool confirm, Saving saving)
    : editor_(settings.code_length, settings.variant),
      hard_(settings.hard),
      blanks_(settings.variant.blanks),
      colours_(settings.variant.colours),
      confirm_(confirm),
      clues_(std::move(clues)),
      savable_(!clues_.empty() && saving == Saving::offered) {}

TurnFlow::Step TurnFlow::take(Key key) {
  if (key == Key::ended) {
    return Step{Change::nothing, Outcome::ended};
  }
  if (key == Key::repaint) {
    return Step{Change::screen, Outcome::none};
  }
  switch (mode_) {
    case Mode::help:
      // Any key closes it, and is taken for nothing else.
      mode_ = resumed_mode();
      return Step{Change::screen, Outcome::none};
    case Mode::leaving:
      if (!savable_ ? answers_yes(key, ByDefault::no) : character_of(key) == 'g' || character_of(key) == 'G') {
        return Step{Change::nothing, Outcome::leave};
      }
      if (savable_ && (character_of(key) == 's' || character_of(key) == 'S')) {
        return Step{Change::nothing, Outcome::save};
      }
      // Any other answer gives the guess back as it was.
      mode_ = resumed_mode();
      return Step{Change::input, Outcome::none};
    case Mode::refused: {
      mode_ = resumed_mode();
      refusal_.reset();
      // Whatever the key does, the message gives way to the fields.
      Step step = type(key);
      if (step.change == Change::nothing) {
        step.change = Change::input;
      }
      return step;
    }
    case Mode::confirming:
      if (key == Key::enter) {
        mode_ = Mode::typing;
        return complete(Step{Change::input, Outcome::none});
      }
      break;
    case Mode::typing:
      break;
  }
  return type(key);
}

bool TurnFlow::pastes(Key key) const {
  if (mode_ == Mode::help || mode_ == Mode::leaving) {
    return false;
  }
  const char c = character_of(key);
  return (c >= 'a' && c <= 'z' && colour_for_key(c, colours_) != nullptr) || (blanks_ && c == ' ');
}

TurnFlow::Step TurnFlow::type(Key key) {
  const char c = character_of(key);
  if (c == '?' || key == Key::f1) {
    mode_ = Mode::help;
    return Step{Change::help, Outcome::none};
  }
  if (c == 'h') {
    return Step{Change::nothing, Outcome::hint};
  }
  if (c == 'l') {
    return Step{Change::nothing, Outcome::list};
  }
  if (c == 'q') {
    mode_ = Mode::leaving;
    return Step{Change::input, Outcome::none};
  }
  // A colour's capital key notes it, and types nothing.
  if (c >= 'A' && c <= 'Z') {
    if (const Colour* colour = colour_for_key(static_cast<char>(c - 'A' + 'a'), colours_)) {
      return Step{Change::nothing, Outcome::note, colour->peg};
    }
  }
  if (editor_.take(key) == GuessEditor::Result::ignored) {
    return Step{};
  }
  Step step{Change::input, Outcome::none};
  if (!editor_.passed_end() || confirm_) {
    // Past the last field, shown whole and still to edit until Enter.
    mode_ = resumed_mode();
    return step;
  }
  return complete(step);
}

TurnFlow::Mode TurnFlow::resumed_mode() const {
  return confirm_ && editor_.passed_end() ? Mode::confirming : Mode::typing;
}

TurnFlow::Step TurnFlow::complete(Step step) {
  if (hard_) {
    // A guess is taken only if it could be the code.
    const Guess& fields = editor_.fields();
    if (!blanks_ && std::find(fields.begin(), fields.end(), no_peg) != fields.end()) {
      refusal_ = Contradiction{};
      refusal_->empty_field = true;
    } else {
      refusal_ = first_contradiction(clues_, fields, blanks_);
    }
    if (refusal_) {
      // The fields stay as typed, the cursor past them, where an edit
      // starts: Backspace clears the last peg, a colour types it anew.
      mode_ = Mode::refused;
      return step;
    }
  }
  step.outcome = Outcome::taken;
  return step;
}
