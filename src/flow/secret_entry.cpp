#include "secret_entry.h"

#include <algorithm>

#include "colours.h"

SecretEntry::SecretEntry(int length, const Variant& variant)
    : length_(length), variant_(variant), editor_(length, variant) {}

SecretEntry::Step SecretEntry::take(Key key) {
  // Enter is this entry's own: it takes only a whole code, twice.
  if (const std::optional<Step> common = common_entry_step(key, EnterKey::is_its_own, QKey::leaves)) {
    return *common;
  }
  if (key == Key::enter) {
    // A code has no empty field unless its holes may be empty.
    const Guess& fields = editor_.fields();
    const bool whole = editor_.passed_end() &&
                       (variant_.blanks || std::find(fields.begin(), fields.end(), no_peg) == fields.end());
    if (!whole) {
      return Step{};
    }
    if (mode_ != Mode::again) {
      first_ = fields;
      mode_ = Mode::again;
      editor_ = GuessEditor(length_, variant_);
      return Step{Change::input, Outcome::none};
    }
    if (fields == first_) {
      return Step{Change::input, Outcome::taken};
    }
    // Not the same: both are typed again.
    mode_ = Mode::differed;
    first_.clear();
    editor_ = GuessEditor(length_, variant_);
    return Step{Change::input, Outcome::none};
  }
  // Only keys that edit: the arrows would show nothing to move over.
  if (key == Key::left || key == Key::right || key == Key::home || key == Key::end) {
    return Step{};
  }
  return editor_.take(key) == GuessEditor::Result::ignored ? Step{} : Step{Change::input, Outcome::none};
}
