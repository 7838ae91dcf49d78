#include <string>

#include "drawing.h"
#include "game.h"
#include "terminal_state.h"
#include "window_names.h"

namespace {

constexpr int entry_row = 1;
constexpr int entry_columns[] = {2, 11, 20, 29, 38, 47};

struct ColourKey {
  int key;
  PegColor peg;
  const char* name;
};

constexpr ColourKey colour_keys[] = {
    {'r', 1, "red"}, {'g', 2, "green"}, {'y', 3, "yellow"},
    {'b', 4, "blue"}, {'m', 5, "magenta"}, {'w', 6, "white"},
};

const ColourKey* find_colour_key(int key) {
  for (const ColourKey& colour : colour_keys) {
    if (colour.key == key) {
      return &colour;
    }
  }
  return nullptr;
}

}  // namespace

Guess Game::read_guess() {
  const int length = secret.length();
  Guess guess(static_cast<std::size_t>(length), no_peg);
  const std::string blank(7, ' ');

  WINDOW* input = windows.lookup(window_names::input);
  keypad(input, TRUE);

  int position = 0;
  while (position < length) {
    const int column = entry_columns[position];
    // Without a field to wait in, no key could ever be read.
    if (wmove(input, entry_row, column) == ERR) {
      end_with_error("the input window cannot be used, so no guess can be typed");
    }
    const int key = read_key(input);
    if (key == ERR) {
      end_with_error("the keyboard input has ended");
    }

    if (const ColourKey* colour = find_colour_key(key)) {
      place_text(input, entry_row, column, blank.c_str());
      place_text(input, entry_row, column, colour->name);
      guess[static_cast<std::size_t>(position)] = colour->peg;
      ++position;
    } else if (key == KEY_LEFT) {
      if (position > 0) {
        --position;
        wmove(input, entry_row, entry_columns[position]);
      }
    } else if (key == KEY_RIGHT) {
      ++position;
    } else if (key == KEY_BACKSPACE || key == KEY_DC) {
      if (position > 0) {
        --position;
        place_text(input, entry_row, entry_columns[position], blank.c_str());
        guess[static_cast<std::size_t>(position)] = no_peg;
      }
    }
    wrefresh(input);
  }

  erase_window(input);
  return guess;
}
