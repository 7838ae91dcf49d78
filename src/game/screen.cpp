#include <string>

#include "game.h"
#include "terminal_state.h"
#include "window_names.h"

namespace {

constexpr int board_rows = 23;
constexpr int board_columns = 60;

struct WindowPlace {
  const std::string& name;
  int height;
  int width;
  int top;
  int left;
};

struct PairColours {
  short foreground;
  short background;
};

// Pair n draws peg value n; pair 6 is white, like pair 7.
constexpr PairColours colour_pairs[] = {
    {COLOR_BLACK, -1},   {COLOR_RED, -1},     {COLOR_GREEN, -1}, {COLOR_YELLOW, -1},
    {COLOR_BLUE, -1},    {COLOR_MAGENTA, -1}, {COLOR_WHITE, -1}, {COLOR_WHITE, -1},
};

const WindowPlace (&board_layout())[7] {
  static const WindowPlace layout[] = {
      {window_names::header, 3, 21, 0, 0},     {window_names::marker, 17, 17, 3, 0},
      {window_names::guess, 17, 17, 3, 21},    {window_names::code, 3, 17, 0, 21},
      {window_names::watermark, 17, 4, 3, 17}, {window_names::input, 3, 60, 20, 0},
      {window_names::info, 20, 22, 0, 38},
  };
  return layout;
}

std::string size_text(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

}  // namespace

void Game::setup_screen() {
  save_terminal_modes();
  initscr();
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (rows < board_rows || columns < board_columns) {
    end_with_error("the terminal is " + size_text(columns, rows) +
                   " (columns x rows); the game needs at least " +
                   size_text(board_columns, board_rows));
  }
  prepare_terminal_reset();

  colour_screen = has_colors();
  start_color();
  use_default_colors();
  short pair = 0;
  for (const PairColours& colours : colour_pairs) {
    init_pair(pair++, colours.foreground, colours.background);
  }
  cbreak();
  noecho();
  intrflush(stdscr, FALSE);
  curs_set(1);

  for (const WindowPlace& place : board_layout()) {
    windows.insert(place.name, make_window(place.height, place.width, place.top, place.left));
  }
}

WINDOW* Game::make_window(int height, int width, int top, int left) {
  WINDOW* window = newwin(height, width, top, left);
  box(window, 0, 0);
  wrefresh(window);
  return window;
}

void Game::erase_window(WINDOW* window) {
  werase(window);
  box(window, 0, 0);
  wrefresh(window);
}

void Game::erase_all_windows() {
  for (const auto& entry : windows) {
    erase_window(entry.second);
  }
  shown = ShownScreen{};
}

void Game::restore_window_places() {
  // Curses shrinks and moves windows to fit a smaller screen, and stretches
  // those at the edge of a larger one.
  for (const WindowPlace& place : board_layout()) {
    WINDOW* window = windows.lookup(place.name);
    wresize(window, place.height, place.width);
    mvwin(window, place.top, place.left);
  }
}

void Game::handle_resize() {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  prepare_terminal_reset();
  too_small = rows < board_rows || columns < board_columns;
  if (too_small) {
    const std::string notice = "Kolorwright needs at least " +
                               size_text(board_columns, board_rows) + "; this terminal is " +
                               size_text(columns, rows) + ".";
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, notice.c_str(), columns);
    wrefresh(stdscr);
    return;
  }
  werase(stdscr);
  wnoutrefresh(stdscr);
  restore_window_places();
  clearok(curscr, TRUE);
  repaint();
}

void Game::repaint() {
  const ShownScreen before = shown;
  erase_all_windows();
  if (before.board) {
    draw_board();
    for (std::size_t turn = 0; turn < before.turns.size(); ++turn) {
      draw_guess(static_cast<int>(turn), before.turns[turn].guess);
      draw_markers(static_cast<int>(turn), before.turns[turn].markers);
    }
    if (before.revealed) {
      draw_code(true);
    }
  }
  WINDOW* input = windows.lookup(window_names::input);
  if (before.input == ShownScreen::Input::fields) {
    for (std::size_t position = 0; position < before.fields.size(); ++position) {
      draw_field(input, static_cast<int>(position), before.fields[position]);
    }
    wrefresh(input);
  } else if (before.input == ShownScreen::Input::text) {
    show_input_text(before.text.c_str());
  }
  shown = before;
}
