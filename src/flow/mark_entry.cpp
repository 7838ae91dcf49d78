#include "mark_entry.h"

#include <algorithm>

MarkEntry::Step MarkEntry::take(Key key) {
  if (const std::optional<Step> common = common_entry_step(key, EnterKey::takes, QKey::leaves)) {
    return *common;
  }
  if (key == Key::backspace || key == Key::delete_char) {
    marks_ = Marks{};
    white_next_ = false;
    return Step{Change::input, Outcome::none};
  }
  const char c = character_of(key);
  if (c >= '0' && c <= '9') {
    // A count above the pegs is kept to the pegs.
    const int count = std::min(c - '0', length_);
    (white_next_ ? marks_.colour_only : marks_.exact) = count;
    white_next_ = !white_next_;
    return Step{Change::input, Outcome::none};
  }
  int* const count = c == 'r' || c == 'R' ? &marks_.exact : c == 'w' || c == 'W' ? &marks_.colour_only : nullptr;
  if (count == nullptr) {
    return Step{};
  }
  *count = std::clamp(*count + (c == 'r' || c == 'w' ? 1 : -1), 0, length_);
  return Step{Change::input, Outcome::none};
}

TurnChoice::Step TurnChoice::take(Key key) {
  if (const std::optional<Step> common = common_entry_step(key, EnterKey::takes, QKey::leaves)) {
    return *common;
  }
  const char c = character_of(key);
  const int before = chosen_;
  if (key == Key::left || key == Key::home) {
    chosen_ = key == Key::home ? 1 : std::max(1, chosen_ - 1);
  } else if (key == Key::right || key == Key::end) {
    chosen_ = key == Key::end ? latest_ : std::min(latest_, chosen_ + 1);
  } else if (c >= '1' && c <= '9' && c - '0' <= latest_) {
    chosen_ = c - '0';
  }
  return Step{chosen_ == before ? Change::nothing : Change::input, Outcome::none};
}
