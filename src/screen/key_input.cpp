/*
 * Turns the terminal's raw codes into the Key values that the prompts compare with, and redraws
 * what a Change names. read_key waits until something counts as a key: a plain code goes through
 * key_of, a mouse code through key_of_click, which tries the input window before the info window.
 */
#include "game.h"
#include "window_names.h"

Key Game::key_of(int code) {
  switch (code) {
    case keys::ended:
      return Key::ended;
    case keys::left:
      return Key::left;
    case keys::right:
      return Key::right;
    case keys::home:
      return Key::home;
    case keys::end:
      return Key::end;
    case keys::backspace:
      return Key::backspace;
    case keys::delete_char:
      return Key::delete_char;
    case '\n':
    case '\r':
    case keys::keypad_enter:
      return Key::enter;
    case keys::f1:
      return Key::f1;
    case keys::repaint:
      return Key::repaint;
    default:
      // An unlisted code from 1 to 255 keeps its value, so 'q' (113) becomes the Key of value 113;
      // zero, negative and larger codes become other.
      return code > 0 && code < 0x100 ? static_cast<Key>(code) : Key::other;
  }
}

Key Game::read_key(WINDOW* window) {
  for (;;) {
    const int code = terminal_.read_key(window);
    if (code != keys::mouse) {
      return key_of(code);
    }
    // A click that means nothing where it fell is no key at all: a
    // question that any key answers must not take it.
    const Key clicked = key_of_click();
    if (clicked != Key::other) {
      return clicked;
    }
  }
}

Key Game::key_of_click() {
  int row = 0;
  int column = 0;
  if (terminal_.click_in(window(window_names::input), row, column)) {
    return input_click_key(row, column);
  }
  // Outside these modes the legend takes no clicks, and with no turn at all turn_ must not be
  // dereferenced.
  const bool typing = turn_ && (turn_->mode() == TurnFlow::Mode::typing || turn_->mode() == TurnFlow::Mode::confirming ||
                                turn_->mode() == TurnFlow::Mode::refused);
  if (typing && terminal_.click_in(window(window_names::info), row, column)) {
    return legend_click_key(row, column);
  }
  return Key::other;
}

void Game::show(Change change) {
  switch (change) {
    case Change::nothing:
      break;
    case Change::input:
      draw_input();
      break;
    case Change::help:
      draw_help();
      break;
    case Change::screen:
      repaint();
      break;
  }
}
