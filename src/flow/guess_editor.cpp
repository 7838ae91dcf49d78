/*
 * Holds a row of fields and a cursor that runs from 0 to the length, one past the last field. A
 * key is tried as a click, then as a colour or blank, then as a movement or deletion, and the
 * result tells the caller whether fields changed, only the cursor moved, or nothing happened.
 */
#include "guess_editor.h"

#include "colours.h"

GuessEditor::GuessEditor(int length, const Variant& variant)
    : fields_(static_cast<std::size_t>(length > 0 ? length : 0), no_peg), variant_(variant) {}

GuessEditor::Result GuessEditor::take(Key key) {
  // Without fields the cursor counts as past the end at once, and back() on an empty row would be
  // undefined.
  if (length() == 0) {
    return Result::ignored;
  }
  // A click on a field puts the cursor there.
  const int clicked = static_cast<int>(key) - static_cast<int>(Key::field);
  if (clicked >= 0 && clicked < length()) {
    return move_to(clicked);
  }
  const Colour* colour = colour_for_key(character_of(key), variant_.colours);
  if (colour != nullptr || (variant_.blanks && character_of(key) == ' ')) {
    const PegColor peg = colour != nullptr ? colour->peg : no_peg;
    if (passed_end()) {
      fields_.back() = peg;
      return Result::edited;
    }
    fields_[static_cast<std::size_t>(position_++)] = peg;
    return Result::edited;
  }
  switch (key) {
    case Key::home:
      return move_to(0);
    case Key::end:
      // End goes to the last field, not past it, so from the waiting position it steps back by
      // one.
      return move_to(length() - 1);
    case Key::left:
      if (position_ == 0) {
        return Result::ignored;
      }
      --position_;
      return Result::moved;
    case Key::right:
      if (passed_end()) {
        return Result::ignored;
      }
      ++position_;
      return Result::moved;
    case Key::backspace:
    case Key::delete_char:
      if (position_ == 0) {
        return Result::ignored;
      }
      // The cursor moves before the field is cleared, so from past the end this empties the last
      // field.
      fields_[static_cast<std::size_t>(--position_)] = no_peg;
      return Result::edited;
    default:
      return Result::ignored;
  }
}

GuessEditor::Result GuessEditor::move_to(int position) {
  if (position_ == position) {
    return Result::ignored;
  }
  position_ = position;
  return Result::moved;
}

