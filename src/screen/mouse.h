#pragma once

#include "key.h"
#include "turn_flow.h"

class Screen;

// What a click of the first button stands for where it fell: a field of
// the guess or a colour of the legend while a guess is typed, a word of a
// question; Key::other for nothing.
class Mouse {
 public:
  explicit Mouse(Screen& screen) : screen_(screen) {}

  // turn: the guess being typed, if one is.
  Key key_of_click(const TurnFlow* turn) const;

 private:
  Key input_click_key(int row, int column, const TurnFlow* turn) const;
  Key legend_click_key(int row, int column) const;

  Screen& screen_;
};
