#pragma once

#include <string>

#include "entry_step.h"
#include "key.h"

// A player's name, a character at a time: printable characters, up to a
// limit; Backspace takes the last one away and Enter takes the name.
class NameEntry {
 public:
  static constexpr std::size_t longest = 16;
  using Step = EntryStep;
  using Outcome = EntryStep::Outcome;

  Step take(Key key);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
