/*
 * Two small entries that take a key at a time. Each hands the key to common_entry_step first and
 * reads it itself only if that returns nothing. MarkEntry keeps two counts, each from 0 to the
 * length; TurnChoice moves an index through a list of turns that is never empty.
 */
#include "mark_entry.h"

#include <algorithm>
#include <utility>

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
    // Digits take turns: 2 then 1 gives two exact and one colour_only, and a third digit sets
    // exact again. The letter keys leave this order alone.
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

TurnChoice::TurnChoice(std::vector<TurnIndex> turns) : turns_(std::move(turns)), chosen_(0) {
  // chosen() indexes the list without a test, so an empty list is given one default turn.
  if (turns_.empty()) {
    turns_.push_back(TurnIndex());
  }
  chosen_ = turns_.size() - 1;
}

TurnChoice::Step TurnChoice::take(Key key) {
  if (const std::optional<Step> common = common_entry_step(key, EnterKey::takes, QKey::leaves)) {
    return *common;
  }
  const char c = character_of(key);
  const std::size_t before = chosen_;
  if (key == Key::home) {
    chosen_ = 0;
  } else if (key == Key::end) {
    chosen_ = turns_.size() - 1;
  } else if (key == Key::left && chosen_ > 0) {
    --chosen_;
  } else if (key == Key::right && chosen_ + 1 < turns_.size()) {
    ++chosen_;
  } else if (c >= '1' && c <= '9') {
    const auto named = std::find(turns_.begin(), turns_.end(), TurnIndex::numbered(c - '0'));
    if (named != turns_.end()) {
      chosen_ = static_cast<std::size_t>(named - turns_.begin());
    }
  }
  // Comparing positions covers every key alike: an arrow at either end, or a digit whose turn is
  // not in the list, reports no change.
  return Step{chosen_ == before ? Change::nothing : Change::input, Outcome::none};
}
