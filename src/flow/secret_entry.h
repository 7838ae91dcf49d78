#pragma once

#include <optional>

#include "entry_step.h"
#include "guess_editor.h"
#include "key.h"
#include "pegs.h"
#include "variant.h"

// A code typed by the player who makes it, kept from the other: typed
// twice, as a password is, and taken only when both are the same. The
// fields are the guess editor's; Enter ends an entry once it is whole.
class SecretEntry {
 public:
  enum class Mode { first, again, differed };
  using Step = EntryStep;
  using Outcome = EntryStep::Outcome;

  SecretEntry(int length, const Variant& variant);

  Step take(Key key);
  Mode mode() const { return mode_; }
  // How many fields of the entry in hand are typed: all that may show.
  int typed() const { return editor_.position(); }
  // Once taken.
  const Code& code() const { return first_; }

 private:
  int length_;
  Variant variant_;
  GuessEditor editor_;
  Code first_;
  Mode mode_ = Mode::first;
};
