#include <string>

#include "colours.h"
#include "game.h"
#include "terminal_state.h"
#include "window_names.h"

namespace {

constexpr int entry_row = 1;
constexpr int entry_columns[] = {2, 11, 20, 29, 38, 47};
static_assert(sizeof entry_columns / sizeof entry_columns[0] == Settings::max_code_length);
// As wide as the longest name, so that it wipes any of them.
constexpr const char* blank_field = "       ";

}  // namespace

void Game::draw_field(WINDOW* input, int position, PegColor peg) {
  const int column = entry_columns[position];
  terminal_.place_text(input, entry_row, column, blank_field);
  if (const Colour* colour = colour_of(peg)) {
    terminal_.place_text(input, entry_row, column, colour->name);
  }
}

// Staged after every other window, so that the operation's one update also
// leaves the cursor on the first field, and the wait for the first key sends
// nothing more.
void Game::stage_cursor_for_guess() {
  WINDOW* input = window(window_names::input);
  if (terminal_.move_cursor(input, entry_row, entry_columns[0])) {
    terminal_.stage(input);
  }
}

Guess Game::read_guess() {
  const int length = secret_.length();
  Guess guess(static_cast<std::size_t>(length), no_peg);

  WINDOW* input = window(window_names::input);
  terminal_.keypad_on(input);
  input_.kind = InputView::Kind::fields;
  input_.fields = guess;

  int position = 0;
  // A key read while the hard-mode message showed, still to be acted on.
  int pending = keys::none;
  while (position < length) {
    // Without a field to wait in, no key could ever be read.
    if (input == nullptr) {
      end_with_error("the input window cannot be used, so no guess can be typed");
    }
    if (!terminal_.move_cursor(input, entry_row, entry_columns[position])) {
      // Curses shrinks the windows as soon as it sees a smaller screen;
      // the resize that follows puts them back.
      if (!wait_for_repaint(input)) {
        end_with_error("the input window cannot be used, so no guess can be typed");
      }
      continue;
    }
    const int key = pending != keys::none ? pending : read_key(input);
    pending = keys::none;
    if (key == keys::ended) {
      end_with_error("the keyboard input has ended");
    }

    if (const Colour* colour = colour_for_key(key)) {
      guess[static_cast<std::size_t>(position)] = colour->peg;
      draw_field(input, position, colour->peg);
      ++position;
    } else if (key == keys::left) {
      if (position > 0) {
        --position;
        terminal_.move_cursor(input, entry_row, entry_columns[position]);
      }
    } else if (key == keys::right) {
      ++position;
    } else if (key == keys::backspace || key == keys::delete_char) {
      if (position > 0) {
        --position;
        guess[static_cast<std::size_t>(position)] = no_peg;
        draw_field(input, position, no_peg);
      }
    } else if (key == '?' || key == keys::f1) {
      show_help();
    } else if (key == 'h') {
      show_hint();
    } else if (key == 'q') {
      if (confirm_leaving()) {
        leaving_ = true;
        return guess;
      }
    }
    input_.fields = guess;
    terminal_.refresh(input);
    // The fields stay as typed, for editing from the last one: the message
    // shows until the next key, which then edits them as usual.
    if (position == length && !guess_fits(guess)) {
      position = length - 1;
      pending = read_key(input);
      show_input_fields(guess);
    }
  }

  // Staged only: the turn's rows go out with it.
  terminal_.clear_window(input);
  terminal_.stage(input);
  input_ = InputView{};
  return guess;
}
