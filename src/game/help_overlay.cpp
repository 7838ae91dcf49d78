/*
 * Draws the help text in its own window and holds it there until one key arrives, then repaints
 * the screen, unless the input has ended.
 */
#include "game.h"
#include "help.h"

void Game::draw_help() {
  WINDOW* help = help_window();
  terminal_.clear_window(help);
  terminal_.place_text(help, 0, 2, " Kolorwright help ", Style{true, 0});
  int row = 1;
  for (const std::string& line : help_lines(settings_, look_)) {
    terminal_.place_text(help, row++, 1, line.c_str());
  }
  terminal_.refresh(help);
}

void Game::show_help() {
  help_open_ = true;
  draw_help();
  // Any key closes it, and is taken for nothing else.
  const int key = read_key(help_window());
  help_open_ = false;
  if (key == keys::ended) {
    return;
  }
  repaint();
}
