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

}  // namespace

void Game::setup_screen() {
  save_terminal_modes();
  initscr();
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (rows < board_rows || columns < board_columns) {
    end_with_error("the terminal is " + std::to_string(columns) + "x" + std::to_string(rows) +
                   " (columns x rows); the game needs at least " + std::to_string(board_columns) +
                   "x" + std::to_string(board_rows));
  }
  prepare_terminal_reset();

  has_colors();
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

  const WindowPlace layout[] = {
      {window_names::header, 3, 21, 0, 0},     {window_names::marker, 17, 17, 3, 0},
      {window_names::guess, 17, 17, 3, 21},    {window_names::code, 3, 17, 0, 21},
      {window_names::watermark, 17, 4, 3, 17}, {window_names::input, 3, 60, 20, 0},
      {window_names::info, 20, 22, 0, 38},
  };
  for (const WindowPlace& place : layout) {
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
}
