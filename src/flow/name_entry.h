#pragma once

#include <string>

#include "change.h"
#include "key.h"

// A player's name, a character at a time: printable characters, up to a
// limit; Backspace takes the last one away and Enter takes the name.
class NameEntry {
 public:
  static constexpr std::size_t longest = 16;
  enum class Outcome { none, taken, ended };
  struct Step {
    Change change = Change::nothing;
    Outcome outcome = Outcome::none;
  };

  Step take(Key key);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
