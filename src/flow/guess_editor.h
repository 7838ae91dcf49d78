#pragma once

#include "key.h"
#include "pegs.h"
#include "variant.h"

// The entry fields of one guess and the field the next colour fills.
class GuessEditor {
 public:
  // Only the keys of the variant's colours type one.
  explicit GuessEditor(int length, const Variant& variant = {});

  enum class Result { ignored, edited, moved };
  // Colour keys fill the current field and move on, as a space does with
  // an empty one where the code may have empty holes; Left and Right move,
  // Home and End to the first and the last field; Backspace and Delete clear
  // the field before the cursor; a click on a field moves there. Past the last field, where a guess waits
  // for Enter, a colour key fills the last field again.
  Result take(Key key);

  const Guess& fields() const { return fields_; }
  // 0 to the length; the length once the cursor has passed the last field.
  int position() const { return position_; }
  bool passed_end() const { return position_ == length(); }
  int length() const { return static_cast<int>(fields_.size()); }

 private:
  Result move_to(int position);

  Guess fields_;
  int position_ = 0;
  Variant variant_;
};
