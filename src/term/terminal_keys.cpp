#include "terminal.h"
#include "translation.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "terminal_state.h"
#include "text_wrap.h"

// The keys read, the waits for them, and what a change of size does.

namespace {

constexpr int control_h = 8;
constexpr int control_l = 12;
constexpr int delete_code = 127;

}  // namespace

void Terminal::keypad_on(WINDOW* window) {
  // Switching it on sends the terminal its keypad string each time.
  if (!is_keypad(window)) {
    keypad(window, TRUE);
  }
}

namespace {

// While these are held back, a size change or a continue cannot slip in
// between looking for one and starting to wait.
class WatchedSignals {
 public:
  WatchedSignals() {
    sigset_t watched;
    sigemptyset(&watched);
    sigaddset(&watched, SIGWINCH);
    sigaddset(&watched, SIGCONT);
    sigprocmask(SIG_BLOCK, &watched, &previous_);
  }
  ~WatchedSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  WatchedSignals(const WatchedSignals&) = delete;
  WatchedSignals& operator=(const WatchedSignals&) = delete;

  enum class Woken { input, time_or_signal, input_gone };

  // Waits for input, the time or one of the signals.
  Woken wait_for_input(int milliseconds) const {
    pollfd keyboard{terminal_input(), POLLIN, 0};
    timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    const int ready = ppoll(&keyboard, 1, milliseconds < 0 ? nullptr : &limit, &previous_);
    if (ready <= 0) {
      return Woken::time_or_signal;
    }
    return (keyboard.revents & POLLNVAL) != 0 ? Woken::input_gone : Woken::input;
  }

 private:
  sigset_t previous_;
};

// The size the tty has now, which curses learns of only later.
bool tty_size(int& rows, int& columns) {
  winsize size{};
  if (ioctl(terminal_output(), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

}  // namespace

bool Terminal::size_changed() const {
  int rows = 0;
  int columns = 0;
  return tty_size(rows, columns) && (rows != applied_rows_ || columns != applied_columns_);
}

bool Terminal::shrinks_below_minimum() const {
  int rows = 0;
  int columns = 0;
  return !too_small_ && tty_size(rows, columns) && (rows < min_rows_ || columns < min_columns_);
}

void Terminal::hold_waiting_keys(WINDOW* window) {
  wtimeout(window, 0);
  for (int key = wgetch(window); key != ERR; key = wgetch(window)) {
    if (key != KEY_RESIZE) {
      held_keys_.push_back(key);
    }
  }
}

bool Terminal::paste_drops(int key) {
  if (key == keys::paste_start || key == keys::paste_end) {
    pasting_ = key == keys::paste_start;
    return true;
  }
  // Only characters are pasted; anything else in a paste is no key.
  return pasting_ && (key < 0 || key >= 0x100);
}

int Terminal::translated(int key) {
  if (key == control_l) {
    clearok(curscr, TRUE);
    return keys::repaint;
  }
  if (key == control_h || key == delete_code || key == erasechar()) {
    return keys::backspace;
  }
  return key;
}

int Terminal::next_key(WINDOW* window, int milliseconds) {
  const WatchedSignals watched;
  int empty_reads = 0;
  bool input_ready = false;
  for (;;) {
    // Keys typed on the board the player saw, before it became too small.
    if (!held_keys_.empty()) {
      const int key = held_keys_.front();
      held_keys_.pop_front();
      if (paste_drops(key)) {
        continue;
      }
      return pasting_ ? key : translated(key);
    }
    const bool changed = size_changed();
    bool resized = resize_waiting_ || take_resumed() || changed;
    // Curses reports a change found here again, as a key of its own.
    resize_echo_ = resize_echo_ || changed;
    int key = ERR;
    int error = 0;
    if (!resized) {
      // While the board cannot be shown, keys are read and dropped.
      WINDOW* from = too_small_ ? stdscr : window;
      // Curses may hold keys of its own; the wait below is for new input.
      wtimeout(from, 0);
      errno = 0;
      key = wgetch(from);
      error = errno;
      resized = key == KEY_RESIZE;
      // That report of a change already drawn changes nothing. Any other
      // repaints: a size that shrank and grew back unseen may have cut the
      // board on the terminal.
      if (resized && resize_echo_ && LINES == applied_rows_ && COLS == applied_columns_) {
        resize_echo_ = false;
        continue;
      }
      // The report comes with the next read, or not at all.
      resize_echo_ = false;
    }
    if (resized) {
      // Keys already waiting are acted on before the notice shows.
      if (!resize_waiting_ && shrinks_below_minimum()) {
        hold_waiting_keys(window);
        if (!held_keys_.empty()) {
          resize_waiting_ = true;
          continue;
        }
      }
      resize_waiting_ = false;
      after_resize();
      if (!too_small_) {
        return keys::repaint;
      }
      continue;
    }
    if (key == ERR) {
      // An interrupted or empty read on an input that does not block is a
      // wait. Input that is ready yet gives no key, time after time, has
      // ended; curses may give one stale failure of its own first.
      const bool waits = error == 0 || error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
      if (!waits || (input_ready && ++empty_reads > 2)) {
        return keys::ended;
      }
      const WatchedSignals::Woken woken = watched.wait_for_input(milliseconds);
      if (woken == WatchedSignals::Woken::input_gone) {
        return keys::ended;
      }
      input_ready = woken == WatchedSignals::Woken::input;
      if (!input_ready && milliseconds >= 0) {
        return keys::none;
      }
      continue;
    }
    empty_reads = 0;
    if (too_small_) {
      continue;
    }
    if (key == KEY_MOUSE) {
      MEVENT event{};
      // Only a press of the first button is a click; a release, the wheel
      // or a report that cannot be read is nothing.
      if (getmouse(&event) != OK || (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) == 0) {
        continue;
      }
      click_row_ = event.y;
      click_column_ = event.x;
      return keys::mouse;
    }
    if (paste_drops(key)) {
      continue;
    }
    // A pasted character is itself: a Ctrl-L in it repaints nothing.
    return pasting_ ? key : translated(key);
  }
}

int Terminal::read_key(WINDOW* window) { return next_key(window, -1); }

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
    const int key = next_key(window, milliseconds_left);
    if (key != keys::none) {
      return key;
    }
  }
}

void Terminal::discard_typeahead() { flushinp(); }

bool Terminal::enable_mouse() {
  // At once, not after a wait for a double click.
  mouseinterval(0);
  if (mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr) == 0 || !has_mouse()) {
    mousemask(0, nullptr);
    return false;
  }
  // A signal's way out turns the reports off too.
  set_mouse_reset(true);
  prepare_terminal_reset();
  return true;
}

bool Terminal::enable_paste() {
  const char* on = terminfo_string("BE");
  const char* start = terminfo_string("PS");
  const char* end = terminfo_string("PE");
  if (on == nullptr || terminfo_string("BD") == nullptr || start == nullptr || end == nullptr) {
    return false;
  }
  define_key(start, keys::paste_start);
  define_key(end, keys::paste_end);
  // Every way out turns it off, a signal's too.
  set_paste_reset(true);
  prepare_terminal_reset();
  send_capability("BE");
  return true;
}

bool Terminal::click_in(WINDOW* window, int& row, int& column) const {
  int y = click_row_;
  int x = click_column_;
  if (y < 0 || !wmouse_trafo(window, &y, &x, FALSE)) {
    return false;
  }
  row = y;
  column = x;
  return true;
}

void Terminal::after_resize() {
  // Several changes may have come as one signal: take the size as it is now.
  int rows = LINES;
  int columns = COLS;
  if (tty_size(rows, columns) && is_term_resized(rows, columns)) {
    resize_term(rows, columns);
  }
  applied_rows_ = rows;
  applied_columns_ = columns;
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
    mvwin(place.window, place.top + offset_rows(), place.left + offset_columns());
  }
  clearok(curscr, TRUE);
}

void Terminal::show_too_small_notice() {
  const std::string notice = fill(tr("Kolorwright needs at least {1}; this terminal is {2}."),
                                  {size_text(min_columns_, min_rows_), size_text(shown_columns_, shown_rows_)});
  // In the middle of what is shown, each line centred.
  const std::vector<std::string> lines = wrap_text(notice, shown_columns_);
  const int count = static_cast<int>(lines.size());
  int row = count < shown_rows_ ? (shown_rows_ - count) / 2 : 0;
  for (const std::string& line : lines) {
    if (row >= shown_rows_) {
      break;
    }
    const int width = static_cast<int>(line.size());
    mvwaddnstr(stdscr, row++, width < shown_columns_ ? (shown_columns_ - width) / 2 : 0, line.c_str(),
               shown_columns_);
  }
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}
