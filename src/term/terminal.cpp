#include "terminal.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "terminal_check.h"
#include "terminal_state.h"
#include "text_wrap.h"

static_assert(keys::ended == ERR);
static_assert(keys::left == KEY_LEFT && keys::right == KEY_RIGHT);
static_assert(keys::backspace == KEY_BACKSPACE && keys::delete_char == KEY_DC);
static_assert(keys::f1 == KEY_F(1) && keys::keypad_enter == KEY_ENTER);
static_assert(keys::repaint == KEY_RESIZE);

namespace {

constexpr int control_h = 8;
constexpr int control_l = 12;
constexpr int delete_code = 127;

std::string size_text(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

attr_t attributes(Style style) {
  return (style.bold ? A_BOLD : A_NORMAL) | COLOR_PAIR(style.pair);
}

// Output flow control off, so that Ctrl-S cannot freeze the game; and no
// flush of queued output on an interrupt, so that the way out is not lost.
void adjust_program_modes() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_lflag |= NOFLSH;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
  save_program_modes();
}

}  // namespace

void Terminal::start(const std::vector<PairColours>& pairs, int min_rows, int min_columns) {
  min_rows_ = min_rows;
  min_columns_ = min_columns;
  refuse_unusable_terminal();
  // Boxes and text as the locale and the terminal need them.
  std::setlocale(LC_ALL, "");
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
  adjust_program_modes();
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
  return window != nullptr && wmove(window, row, column) != ERR;
}

int Terminal::cursor_row(WINDOW* window) const { return getcury(window); }
int Terminal::cursor_column(WINDOW* window) const { return getcurx(window); }

void Terminal::keypad_on(WINDOW* window) {
  // Switching it on sends the terminal its keypad string each time.
  if (!is_keypad(window)) {
    keypad(window, TRUE);
  }
}

int Terminal::next_key(WINDOW* window, bool wait) {
  for (;;) {
    if (take_resumed()) {
      after_resize();
      if (!too_small_) {
        return keys::repaint;
      }
    }
    // While the board cannot be shown, keys are read and dropped.
    WINDOW* from = too_small_ ? stdscr : window;
    wtimeout(from, wait ? -1 : 0);
    errno = 0;
    const int key = wgetch(from);
    const int error = errno;
    if (!wait) {
      wtimeout(from, -1);
    }
    if (key == KEY_RESIZE) {
      after_resize();
      if (!too_small_) {
        return keys::repaint;
      }
      continue;
    }
    if (key == ERR) {
      if (!wait) {
        return keys::none;
      }
      // A signal that interrupts the wait is not the end of input, and
      // neither is an empty read on an input that does not block.
      if (error == EINTR) {
        stale_failures_ = 2;
        continue;
      }
      if (error == 0 && stale_failures_ > 0) {
        --stale_failures_;
        continue;
      }
      if (error == EAGAIN || error == EWOULDBLOCK) {
        stale_failures_ = 2;
        pollfd keyboard{STDIN_FILENO, POLLIN, 0};
        poll(&keyboard, 1, -1);
        continue;
      }
      return keys::ended;
    }
    stale_failures_ = 0;
    if (too_small_) {
      continue;
    }
    if (key == control_l) {
      clearok(curscr, TRUE);
      return keys::repaint;
    }
    if (key == control_h || key == delete_code || key == erasechar()) {
      return keys::backspace;
    }
    return key;
  }
}

int Terminal::read_key(WINDOW* window) { return next_key(window, true); }

int Terminal::pause(WINDOW* window, int& milliseconds_left) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds_left);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    milliseconds_left = left > 0 ? static_cast<int>(left) : 0;
    if (milliseconds_left == 0) {
      return keys::none;
    }
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    poll(&keyboard, 1, milliseconds_left);
    // Ready input, or a signal such as a resize that interrupted the wait.
    const int key = next_key(window, false);
    if (key != keys::none) {
      return key;
    }
  }
}

void Terminal::discard_typeahead() { flushinp(); }

void Terminal::after_resize() {
  // Several changes may have come as one signal: take the size as it is now.
  winsize size{};
  int rows = LINES;
  int columns = COLS;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
    if (is_term_resized(rows, columns)) {
      resize_term(rows, columns);
    }
  }
  prepare_terminal_reset();
  // Curses may keep a larger size than a tiny screen has.
  too_small_ = rows < min_rows_ || columns < min_columns_ || LINES < min_rows_ || COLS < min_columns_;
  shown_rows_ = rows < LINES ? rows : LINES;
  shown_columns_ = columns < COLS ? columns : COLS;
  werase(stdscr);
  if (too_small_) {
    show_too_small_notice();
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

void Terminal::show_too_small_notice() {
  const std::string notice = "Kolorwright needs at least " + size_text(min_columns_, min_rows_) +
                             "; this terminal is " + size_text(shown_columns_, shown_rows_) + ".";
  int row = 0;
  for (const std::string& line : wrap_text(notice, shown_columns_)) {
    if (row >= shown_rows_) {
      break;
    }
    mvwaddnstr(stdscr, row++, 0, line.c_str(), shown_columns_);
  }
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}
