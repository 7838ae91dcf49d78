#include "name_entry.h"

NameEntry::Step NameEntry::take(Key key) {
  if (key == Key::ended) {
    return Step{Change::nothing, Outcome::ended};
  }
  if (key == Key::repaint) {
    return Step{Change::screen, Outcome::none};
  }
  if (key == Key::enter) {
    return Step{Change::nothing, Outcome::taken};
  }
  if (key == Key::backspace || key == Key::delete_char) {
    if (name_.empty()) {
      return Step{};
    }
    name_.pop_back();
    return Step{Change::input, Outcome::none};
  }
  // Printable ASCII only: every cell of the panel is one character wide.
  const char c = character_of(key);
  if (c < ' ' || c > '~' || name_.size() >= longest || (c == ' ' && name_.empty())) {
    return Step{};
  }
  name_ += c;
  return Step{Change::input, Outcome::none};
}
