/*
 * Opens the board's windows and draws the whole picture again when asked. setup_screen starts the
 * terminal first and then makes each window from one table, storing it in windows_, where the
 * other methods find it. Erasing also resets board_drawn_, so repaint can tell whether a round's
 * board has to come back.
 */
#include <string>
#include <vector>

#include "colour_pairs.h"
#include "game.h"
#include "window_names.h"

namespace {

constexpr const char* help_invitation = "Press ? for help";

constexpr int board_rows = 23;
constexpr int board_columns = 60;

// The name is held by reference, so it must outlive the table.
struct WindowPlace {
  const std::string& name;
  int height;
  int width;
  int top;
  int left;
};

// The count is part of the return type: a window added to the table needs it raised. The places
// fill the board: heights 3 + 17 + 3 make 23 rows, widths 17 + 4 + 17 + 22 make 60 columns.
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

void Game::setup_screen() {
  terminal_.start(colour_pairs::table(light_theme(look_choice_), look_choice_.theme == ThemeChoice::colour_blind),
                  board_rows, board_columns);
  const Terminal::Batch batch(terminal_);
  for (const WindowPlace& place : board_layout()) {
    windows_.insert(place.name, make_window(place.height, place.width, place.top, place.left));
  }
  // The round's board comes next and puts the cursor on the first field.
  terminal_.leave_cursor_where_drawing_ends();
  // Keys arrive as single codes from the start.
  terminal_.keypad_on(window(window_names::input));
  // Resolved after the start, since it asks the terminal for its colours.
  look_ = resolve_look(look_choice_, terminal_.has_colour(), terminal_.colours());
  if (look_.letters) {
    panel_.set(InfoPanel::Section::colour_key, {"X: right place", "o: right color"});
  }
  invite_to_help();
}

void Game::invite_to_help() { panel_.set(InfoPanel::Section::help_hint, {help_invitation}); }

WINDOW* Game::make_window(int height, int width, int top, int left) {
  return terminal_.make_window(height, width, top, left);
}

void Game::erase_window(WINDOW* window) {
  terminal_.clear_window(window);
  terminal_.refresh(window);
}

void Game::erase_all_windows() {
  for (const auto& entry : windows_) {
    erase_window(entry.second);
  }
  board_drawn_ = false;
}

WINDOW* Game::window(const std::string& name) const { return windows_.find(name); }

void Game::repaint() {
  const Terminal::Batch batch(terminal_);
  // Kept before the erasing, which sets board_drawn_ to false; read later, it would leave the
  // board blank.
  const bool board = board_drawn_;
  erase_all_windows();
  if (board) {
    draw_board();
    for (std::size_t turn = 0; turn < round().turns().size(); ++turn) {
      draw_turn(static_cast<int>(turn), round().turns()[turn]);
    }
    if (round().over()) {
      draw_code(true);
    }
  }
  draw_input();
  if (turn_ && turn_->mode() == TurnFlow::Mode::help) {
    draw_help();
  }
}
