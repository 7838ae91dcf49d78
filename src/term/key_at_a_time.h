#pragma once

#include <optional>

// While it lives, the terminal at standard input hands over each key as it
// is typed, unshown, for a question asked outside curses mode that one key
// answers. Its modes are those the signal handlers give back (and take
// again after a stop), so install them around it.
class KeyAtATime {
 public:
  KeyAtATime();
  ~KeyAtATime();
  KeyAtATime(const KeyAtATime&) = delete;
  KeyAtATime& operator=(const KeyAtATime&) = delete;

  // The first byte of the next key, the rest of it (an arrow's sequence)
  // thrown away; nothing at the end of input.
  std::optional<char> read() const;
};
