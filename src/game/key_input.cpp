/*
 * Translates the terminal's key codes into the Key values the input logic works on, and carries
 * the Change that logic answers with back to the screen by redrawing just the part it names.
 */
#include "game.h"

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
      // Codes 1 to 255 keep their value, so 'q' stays 'q'; zero, negative and larger unlisted
      // codes become other.
      return code > 0 && code < 0x100 ? static_cast<Key>(code) : Key::other;
  }
}

Key Game::read_key(WINDOW* window) { return key_of(terminal_.read_key(window)); }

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
