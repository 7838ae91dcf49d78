#include "game.h"
#include "help.h"

void Game::draw_help() {
  terminal_.clear_window(help_window_);
  terminal_.place_text(help_window_, 0, 2, " Kolorwright help ", Style{true, 0});
  int row = 1;
  for (const std::string& line : help_lines(settings_, look_)) {
    terminal_.place_text(help_window_, row++, 1, line.c_str());
  }
  terminal_.refresh(help_window_);
}

void Game::show_help() {
  help_open_ = true;
  draw_help();
  // Any key closes it, and is taken for nothing else.
  const int key = read_key(help_window_);
  help_open_ = false;
  if (key == keys::ended) {
    return;
  }
  repaint();
}
