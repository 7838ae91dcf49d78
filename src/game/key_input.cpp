#include "game.h"
#include "window_names.h"

int Game::read_key() { return read_key(window(window_names::input)); }

int Game::read_key(WINDOW* window) {
  const int row = terminal_.cursor_row(window);
  const int column = terminal_.cursor_column(window);
  for (;;) {
    const int key = terminal_.read_key(window);
    if (key != keys::repaint) {
      return key;
    }
    repaint();
    terminal_.move_cursor(window, row, column);
  }
}

bool Game::wait_for_repaint(WINDOW* window) {
  const int key = terminal_.read_key(window);
  if (key == keys::repaint) {
    repaint();
    return true;
  }
  return false;
}
