#pragma once

#include <optional>

#include "change.h"
#include "key.h"

// What a key did to one of the small entries of a flow (the marks of a
// guess, the turn to put right, a code kept secret, a name): what changed,
// and what it asks of the view.
struct EntryStep {
  enum class Outcome { none, taken, leave, ended };
  Change change = Change::nothing;
  Outcome outcome = Outcome::none;
};

// Whether Enter takes an entry as it stands, and whether q leaves it.
enum class EnterKey { takes, is_its_own };
enum class QKey { leaves, is_its_own };

// The keys every such entry reads alike: the end of input, a repaint,
// Enter where it takes the entry as it stands, and q where the entry may be
// left. Nothing for any other key, which is the entry's own.
inline std::optional<EntryStep> common_entry_step(Key key, EnterKey enter, QKey q) {
  const bool enter_takes = enter == EnterKey::takes;
  const bool q_leaves = q == QKey::leaves;
  if (key == Key::ended) {
    return EntryStep{Change::nothing, EntryStep::Outcome::ended};
  }
  if (key == Key::repaint) {
    return EntryStep{Change::screen, EntryStep::Outcome::none};
  }
  if (enter_takes && key == Key::enter) {
    return EntryStep{Change::nothing, EntryStep::Outcome::taken};
  }
  const char c = character_of(key);
  if (q_leaves && (c == 'q' || c == 'Q')) {
    return EntryStep{Change::nothing, EntryStep::Outcome::leave};
  }
  return std::nullopt;
}
