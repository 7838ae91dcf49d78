#include "terminal.h"

#include <cerrno>
#include <clocale>
#include <string>

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include "terminal_state.h"

static_assert(keys::ended == ERR);
static_assert(keys::left == KEY_LEFT && keys::right == KEY_RIGHT);
static_assert(keys::backspace == KEY_BACKSPACE && keys::delete_char == KEY_DC);
static_assert(keys::f1 == KEY_F(1) && keys::keypad_enter == KEY_ENTER);
static_assert(keys::resize == KEY_RESIZE);

namespace {

std::string size_text(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

attr_t attributes(Style style) {
  return (style.bold ? A_BOLD : A_NORMAL) | COLOR_PAIR(style.pair);
}

}  // namespace

void Terminal::start(const std::vector<PairColours>& pairs, int min_rows, int min_columns) {
  min_rows_ = min_rows;
  min_columns_ = min_columns;
  save_terminal_modes();
  initscr();
  if (LINES < min_rows || COLS < min_columns) {
    end_with_error("the terminal is " + size_text(COLS, LINES) +
                   " (columns x rows); the game needs at least " +
                   size_text(min_columns, min_rows));
  }
  prepare_terminal_reset();

  colour_ = has_colors();
  start_color();
  use_default_colors();
  short pair = 0;
  for (const PairColours& colours : pairs) {
    init_pair(pair++, colours.foreground, colours.background);
  }
  cbreak();
  noecho();
  intrflush(stdscr, FALSE);
  curs_set(1);
}

void Terminal::end() {
  if (!isendwin()) {
    endwin();
  }
}

int Terminal::rows() const { return LINES; }
int Terminal::columns() const { return COLS; }

WINDOW* Terminal::make_window(int height, int width, int top, int left) {
  WINDOW* window = newwin(height, width, top, left);
  box(window, 0, 0);
  wrefresh(window);
  places_.push_back(Place{window, height, width, top, left});
  return window;
}

void Terminal::clear_window(WINDOW* window) {
  werase(window);
  box(window, 0, 0);
}

void Terminal::refresh(WINDOW* window) { wrefresh(window); }
void Terminal::stage(WINDOW* window) { wnoutrefresh(window); }
void Terminal::update() { doupdate(); }

void Terminal::place_text(WINDOW* window, int row, int column, const char* text, Style style) {
  if (wmove(window, row, column) != ERR) {
    add_text(window, text, style);
  }
}

void Terminal::place_mark(WINDOW* window, int row, int column, char mark, Style style) {
  if (wmove(window, row, column) != ERR) {
    waddch(window, static_cast<chtype>(static_cast<unsigned char>(mark)) | attributes(style));
  }
}

void Terminal::add_text(WINDOW* window, const char* text, Style style) {
  const attr_t on = attributes(style);
  if (on != A_NORMAL) {
    wattr_on(window, on, nullptr);
  }
  waddnstr(window, text, -1);
  if (on != A_NORMAL) {
    wattr_off(window, on, nullptr);
  }
}

bool Terminal::move_cursor(WINDOW* window, int row, int column) {
  return wmove(window, row, column) != ERR;
}

int Terminal::cursor_row(WINDOW* window) const { return getcury(window); }
int Terminal::cursor_column(WINDOW* window) const { return getcurx(window); }

void Terminal::keypad_on(WINDOW* window) {
  // Switching it on sends the terminal its keypad string each time.
  if (!is_keypad(window)) {
    keypad(window, TRUE);
  }
}

int Terminal::read_key(WINDOW* window) {
  for (;;) {
    errno = 0;
    // While the board cannot be shown, keys are read and dropped.
    const int key = wgetch(too_small_ ? stdscr : window);
    if (key == KEY_RESIZE) {
      after_resize();
      if (!too_small_) {
        return keys::resize;
      }
      continue;
    }
    if (key == ERR) {
      // A signal that interrupts the wait is not the end of input.
      if (errno == EINTR) {
        continue;
      }
      return keys::ended;
    }
    if (!too_small_) {
      return key;
    }
  }
}

void Terminal::after_resize() {
  prepare_terminal_reset();
  too_small_ = LINES < min_rows_ || COLS < min_columns_;
  werase(stdscr);
  if (too_small_) {
    const std::string notice = "Kolorwright needs at least " +
                               size_text(min_columns_, min_rows_) + "; this terminal is " +
                               size_text(COLS, LINES) + ".";
    mvwaddnstr(stdscr, 0, 0, notice.c_str(), COLS);
    wrefresh(stdscr);
    return;
  }
  wnoutrefresh(stdscr);
  // Curses shrinks and moves windows to fit a smaller screen, and stretches
  // those at the edge of a larger one.
  for (const Place& place : places_) {
    wresize(place.window, place.height, place.width);
    mvwin(place.window, place.top, place.left);
  }
  clearok(curscr, TRUE);
}

void Terminal::pause(int milliseconds) {
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  poll(&keyboard, 1, milliseconds);
}
