#include "game.h"
#include "help.h"

namespace {

constexpr int help_height = 21;
constexpr int help_width = 56;

}  // namespace

// Over the board, inside its border, and made when first opened: most games
// never open it, and the start stays lighter without it.
WINDOW* Game::help_window() {
  if (help_window_ == nullptr) {
    help_window_ = terminal_.make_overlay(help_height, help_width, 1, 2);
    terminal_.keypad_on(help_window_);
  }
  return help_window_;
}

void Game::draw_help() {
  WINDOW* help = help_window();
  terminal_.clear_window(help);
  terminal_.place_text(help, 0, 2, " Kolorwright help ", Style{true, 0});
  int row = 1;
  for (const std::string& line : help_lines(settings(), look_, preferences_.confirm)) {
    terminal_.place_text(help, row++, 1, line.c_str());
  }
  terminal_.refresh(help);
}
