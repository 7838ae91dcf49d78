#include <cerrno>

#include "game.h"

int Game::read_key(WINDOW* window) {
  const int row = getcury(window);
  const int column = getcurx(window);
  for (;;) {
    errno = 0;
    // While the board cannot be shown, keys are read and dropped.
    const int key = wgetch(too_small ? stdscr : window);
    if (key == KEY_RESIZE) {
      handle_resize();
      if (!too_small) {
        wmove(window, row, column);
      }
      continue;
    }
    if (key == ERR) {
      // A signal that interrupts the wait is not the end of input.
      if (errno == EINTR) {
        continue;
      }
      return ERR;
    }
    if (!too_small) {
      return key;
    }
  }
}
