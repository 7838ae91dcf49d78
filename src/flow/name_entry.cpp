#include "name_entry.h"

NameEntry::Step NameEntry::take(Key key) {
  // A name may hold a q: it is never left.
  if (const std::optional<Step> common = common_entry_step(key, EnterKey::takes, QKey::is_its_own)) {
    return *common;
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
