/*
 * Starts the terminal, tiles it with the board's windows and turns raw key codes into the game's
 * keys. The constructor only stores choices and places the panel; setup() must run before a window
 * is looked up or a key read, since it starts the terminal and fills the registry. Reading goes
 * through read_key(), which sifts pasted text and resolves clicks first.
 */
#include "screen.h"
#include "translation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "colour_pairs.h"
#include "mouse.h"
#include "window_names.h"

namespace {

// TRANSLATORS: a line of the panel, at most 24 columns.
constexpr const char* help_invitation = N_("Press ? for help");

constexpr int board_rows = 23;
constexpr int board_columns = 60;

struct WindowPlace {
  const std::string& name;
  int height;
  int width;
  int top;
  int left;
};

// The windows tile 23 rows by 60 columns without overlap: info, for example, starts at column 38
// and is 22 wide, so it ends at 60. The return type fixes the count, so adding or dropping an
// entry alone does not compile.
const WindowPlace (&board_layout())[7] {
  static const WindowPlace layout[] = {
      {window_names::header, 3, 21, 0, 0},     {window_names::marker, 17, 17, 3, 0},
      {window_names::guess, 17, 17, 3, 21},    {window_names::code, 3, 17, 0, 21},
      {window_names::watermark, 17, 4, 3, 17}, {window_names::input, 3, 60, 20, 0},
      {window_names::info, 20, 22, 0, 38},
  };
  return layout;
}

}  // namespace

// With three legend rows the second term is 2 + 3 + 1 = 6, so the panel starts at row 6 unless its
// default lies lower.
Screen::Screen(const Settings& board, LookChoice look, Preferences preferences)
    : board_(board),
      // Below the legend and a blank row.
      panel_(std::max(InfoPanel::default_first_row, 2 + legend_rows(board.variant.colours) + 1)),
      look_choice_(look),
      preferences_(preferences) {}

void Screen::setup() {
  terminal_.start(colour_pairs::table(light_theme(look_choice_), look_choice_.theme == ThemeChoice::colour_blind),
                  board_rows, board_columns);
  {
    const Terminal::Batch batch(terminal_);
    for (const WindowPlace& place : board_layout()) {
      windows_.insert(place.name, make_window(place.height, place.width, place.top, place.left));
    }
    // The round's board comes next and puts the cursor on the first field.
    terminal_.leave_cursor_where_drawing_ends();
    // Keys arrive as single codes from the start.
    terminal_.keypad_on(window(window_names::input));
    // Has to follow start(), as the terminal's colour support is asked for here.
    look_ = resolve_look(look_choice_, terminal_.has_colour(), terminal_.colours());
    if (look_.letters) {
      // TRANSLATORS: the two lines of the marks' key, 24 columns each.
      panel_.set(InfoPanel::Section::colour_key, {tr("X: right place"), tr("o: right color")});
    }
    invite_to_help();
  }
  if (preferences_.mouse) {
    terminal_.enable_mouse();
  }
  terminal_.enable_paste();
}

void Screen::invite_to_help() { panel_.set(InfoPanel::Section::help_hint, {tr(help_invitation)}); }

WINDOW* Screen::make_window(int height, int width, int top, int left) {
  return terminal_.make_window(height, width, top, left);
}

void Screen::erase_window(WINDOW* window) {
  terminal_.clear_window(window);
  terminal_.refresh(window);
}

void Screen::erase_all_windows() {
  for (const auto& entry : windows_) {
    erase_window(entry.second);
  }
  // The windows are blank now, so board_drawn() must not report a board.
  board_drawn_ = false;
}

WINDOW* Screen::window(const std::string& name) const { return windows_.find(name); }

Key Screen::key_of(int code) {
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
      // Plain characters keep their code, so 97 stays 'a'; zero, negatives and unlisted codes from
      // 256 up become other.
      return code > 0 && code < 0x100 ? static_cast<Key>(code) : Key::other;
  }
}

Key Screen::read_key(WINDOW* window, const TurnFlow* turn) {
  for (;;) {
    const int code = terminal_.read_key(window);
    // Pasted characters count only if the turn accepts them; without a turn they are dropped, so a
    // paste cannot answer a question. The end of input and a repaint still get through.
    if (terminal_.in_paste() && code != keys::ended && code != keys::repaint) {
      if (turn != nullptr && turn->pastes(key_of(code))) {
        return key_of(code);
      }
      continue;
    }
    if (code != keys::mouse) {
      return key_of(code);
    }
    // A click that means nothing where it fell is no key at all: a
    // question that any key answers must not take it.
    const Key clicked = Mouse(*this).key_of_click(turn);
    if (clicked != Key::other) {
      return clicked;
    }
  }
}
