#include <cerrno>

#include "game.h"

int Game::read_key(WINDOW* window) {
  for (;;) {
    errno = 0;
    const int key = wgetch(window);
    // A signal that interrupts the wait is not the end of input.
    if (key != ERR || errno != EINTR) {
      return key;
    }
  }
}
