/*
 * Draws the help in an overlay that window() makes on first use and then reuses; draw() clears and
 * refills it each time.
 */
#include "help_overlay.h"
#include "translation.h"

#include "help.h"

namespace {

constexpr int help_height = 21;
// Text starts at column 1, so a 54-column line ends at column 54, leaving 55 for the border.
constexpr int help_width = 56;

}  // namespace

// Over the board, inside its border.
WINDOW* HelpOverlay::window() {
  if (window_ == nullptr) {
    window_ = screen_.terminal().make_overlay(help_height, help_width, 1, 2);
    screen_.terminal().keypad_on(window_);
  }
  return window_;
}

void HelpOverlay::draw(const Settings& settings) {
  WINDOW* help = window();
  Terminal& terminal = screen_.terminal();
  terminal.clear_window(help);
  terminal.place_text(help, 0, 2, tr(" Kolorwright help "), Style{true, 0});
  int row = 1;
  for (const std::string& line : help_lines(settings, screen_.look(), screen_.preferences().confirm)) {
    terminal.place_text(help, row++, 1, line.c_str());
  }
  terminal.refresh(help);
}
