#pragma once

#include <curses.h>

// Drawing at a place is a move followed by an add that the failed move skips.
inline void place_text(WINDOW* window, int row, int column, const char* text) {
  if (wmove(window, row, column) != ERR) {
    waddnstr(window, text, -1);
  }
}

inline void place_char(WINDOW* window, int row, int column, chtype character) {
  if (wmove(window, row, column) != ERR) {
    waddch(window, character);
  }
}

inline void attribute_on(WINDOW* window, attr_t attributes) { wattr_on(window, attributes, nullptr); }
inline void attribute_off(WINDOW* window, attr_t attributes) { wattr_off(window, attributes, nullptr); }
