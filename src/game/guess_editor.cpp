#include <string>

#include "colour_keys.h"
#include "drawing.h"
#include "game.h"
#include "terminal_state.h"
#include "window_names.h"

namespace {

constexpr int entry_row = 1;
constexpr int entry_columns[] = {2, 11, 20, 29, 38, 47};
// As wide as the longest name, so that it wipes any of them.
constexpr const char* blank_field = "       ";

}  // namespace

void Game::draw_field(WINDOW* input, int position, PegColor peg) {
  const int column = entry_columns[position];
  place_text(input, entry_row, column, blank_field);
  if (const char* name = colour_name(peg)) {
    place_text(input, entry_row, column, name);
  }
}

Guess Game::read_guess() {
  const int length = secret.length();
  Guess guess(static_cast<std::size_t>(length), no_peg);

  WINDOW* input = windows.lookup(window_names::input);
  // Switching it on sends the terminal its keypad string each time.
  if (!is_keypad(input)) {
    keypad(input, TRUE);
  }
  shown.input = ShownScreen::Input::fields;
  shown.fields = guess;

  int position = 0;
  while (position < length) {
    // Without a field to wait in, no key could ever be read.
    if (wmove(input, entry_row, entry_columns[position]) == ERR) {
      end_with_error("the input window cannot be used, so no guess can be typed");
    }
    const int key = read_key(input);
    if (key == ERR) {
      end_with_error("the keyboard input has ended");
    }

    if (const ColourKey* colour = find_colour_key(key)) {
      guess[static_cast<std::size_t>(position)] = colour->peg;
      draw_field(input, position, colour->peg);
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
        guess[static_cast<std::size_t>(position)] = no_peg;
        draw_field(input, position, no_peg);
      }
    }
    shown.fields = guess;
    wrefresh(input);
  }

  erase_window(input);
  shown.input = ShownScreen::Input::empty;
  return guess;
}
