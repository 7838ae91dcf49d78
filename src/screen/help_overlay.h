#pragma once

#include "screen.h"
#include "settings.h"

// The help over the board: the keys, the marks and the setting, in a
// window of its own made when first opened (most games never open it, and
// the start stays lighter without it).
class HelpOverlay {
 public:
  explicit HelpOverlay(Screen& screen) : screen_(screen) {}

  // Where its keys are read while it is open.
  WINDOW* window();
  // Drawn for the setting of the round in play.
  void draw(const Settings& settings);

 private:
  Screen& screen_;
  WINDOW* window_ = nullptr;
};
