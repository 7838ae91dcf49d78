#include "terminal.h"
#include "translation.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "terminal_check.h"
#include "fatal_error.h"
#include "terminal_state.h"
#include "text_wrap.h"

static_assert(keys::ended == ERR);
static_assert(keys::left == KEY_LEFT && keys::right == KEY_RIGHT);
static_assert(keys::home == KEY_HOME && keys::end == KEY_END);
static_assert(keys::backspace == KEY_BACKSPACE && keys::delete_char == KEY_DC);
static_assert(keys::f1 == KEY_F(1) && keys::keypad_enter == KEY_ENTER);
static_assert(keys::repaint == KEY_RESIZE);

namespace {

// Long enough for a terminal's own sequences to arrive whole, even over a
// slow link; short enough that Escape answers at once.
constexpr int escape_delay_ms = 25;

// The frame the board is laid out in.
constexpr int frame_rows = 24;
constexpr int frame_columns = 80;

attr_t attributes(Style style) {
  return (style.bold ? A_BOLD : A_NORMAL) | COLOR_PAIR(style.pair);
}

// Output flow control off, so that Ctrl-S cannot freeze the game; and no
// flush of queued output on an interrupt, so that the way out is not lost.
void adjust_program_modes() {
  termios modes{};
  if (tcgetattr(terminal_input(), &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_lflag |= NOFLSH;
    tcsetattr(terminal_input(), TCSANOW, &modes);
  }
  def_prog_mode();
  save_program_modes();
}

}  // namespace

std::string Terminal::size_text(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

void Terminal::start(const std::vector<PairColours>& pairs, int min_rows, int min_columns) {
  min_rows_ = min_rows;
  min_columns_ = min_columns;
  const char* type = refuse_unusable_terminal();
  // Boxes and text as the locale's character set and the terminal need
  // them. Only that part of the locale: the rest is a dozen more files to
  // load at every start, and nothing on the screen depends on it.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::string(nl_langinfo(CODESET)) == "UTF-8";
  save_terminal_modes();
  start_screen_or_refuse(type);
  // All that initscr adds to making the screen.
  def_prog_mode();
  if (LINES < min_rows || COLS < min_columns) {
    throw UnusableTerminal(fill(tr("the terminal is {1} (columns x rows); the game needs at least {2}"),
                                {size_text(COLS, LINES), size_text(min_columns, min_rows)}));
  }
  applied_rows_ = LINES;
  applied_columns_ = COLS;
  prepare_terminal_reset();

  colour_ = has_colors();
  start_color();
  use_default_colors();
  colours_ = COLORS;
  for (const PairColours& colours : pairs) {
    init_pair(colours.pair, colours.foreground < COLORS ? colours.foreground : colours.fallback, colours.background);
  }
  cbreak();
  noecho();
  // A lone Escape is a key here (it closes the help), not the start of a
  // sequence to wait a second for: a short wait, as editors in terminals
  // use, unless the player set ESCDELAY, which curses has read already.
  if (std::getenv("ESCDELAY") == nullptr) {
    set_escdelay(escape_delay_ms);
  }
  // Keys are read between updates; looking for them during one only adds
  // system calls.
  typeahead(-1);
  intrflush(stdscr, FALSE);
  adjust_program_modes();
  curs_set(1);
}

void Terminal::end() {
  if (!isendwin()) {
    if (paste_reset()) {
      // Curses knows nothing of the switch: it goes off before the end.
      send_capability("BD");
    }
    endwin();
  }
  // After, not before: a signal in between would leave curses mode on.
  note_terminal_given_back();
}

// The board is laid out for the usual 80x24, where it stands at the left,
// as it does on any terminal up to that size. A larger one has it in its
// middle: the board's own columns centred on the real width, and the 24
// rows of the frame (the board and the line below it) on the real height.
int Terminal::offset_rows() const { return LINES > frame_rows ? (LINES - frame_rows) / 2 : 0; }
int Terminal::offset_columns() const { return COLS > frame_columns ? (COLS - min_columns_) / 2 : 0; }

int Terminal::rows() const { return LINES; }
int Terminal::columns() const { return COLS; }

WINDOW* Terminal::make_window(int height, int width, int top, int left) {
  WINDOW* window = make_overlay(height, width, top, left);
  box(window, 0, 0);
  refresh(window);
  return window;
}

WINDOW* Terminal::make_overlay(int height, int width, int top, int left) {
  WINDOW* window = newwin(height, width, top + offset_rows(), left + offset_columns());
  places_.push_back(Place{window, height, width, top, left});
  return window;
}

void Terminal::clear_window(WINDOW* window) {
  werase(window);
  box(window, 0, 0);
}

Terminal::Batch::~Batch() {
  if (--terminal_.batch_depth_ == 0) {
    if (terminal_.cursor_stays_) {
      leaveok(newscr, TRUE);
      terminal_.cursor_stays_ = false;
    }
    doupdate();
  }
}

void Terminal::leave_cursor_where_drawing_ends() { cursor_stays_ = batch_depth_ > 0; }

void Terminal::refresh(WINDOW* window) {
  if (batch_depth_ > 0) {
    wnoutrefresh(window);
  } else {
    wrefresh(window);
  }
}

void Terminal::stage(WINDOW* window) { wnoutrefresh(window); }

void Terminal::update() {
  if (batch_depth_ == 0) {
    doupdate();
  }
}

void Terminal::place_blanks(WINDOW* window, int row, int column, int count, Style style) {
  if (count <= 0 || wmove(window, row, column) == ERR) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    waddch(window, static_cast<chtype>(' ') | attributes(style));
  }
}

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
