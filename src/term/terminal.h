#pragma once

#include <deque>
#include <string>
#include <vector>

// ncurses's own declaration, so that code above this layer can hold window
// handles without including curses.
typedef struct _win_st WINDOW;

// Key codes as the terminal layer reports them.
namespace keys {
inline constexpr int ended = -1;  // the keyboard input has ended
inline constexpr int none = -2;   // no key is waiting
inline constexpr int left = 0404;
inline constexpr int right = 0405;
inline constexpr int home = 0406;
inline constexpr int backspace = 0407;
inline constexpr int f1 = 0411;
inline constexpr int delete_char = 0512;
inline constexpr int keypad_enter = 0527;
inline constexpr int end = 0550;
inline constexpr int mouse = 0631;    // a click of the first button: click_in() says where
inline constexpr int repaint = 0632;  // the screen must be drawn again: resized, resumed or Ctrl-L
// Around text the terminal pastes, once enable_paste() has turned that on.
// Far above the codes curses gives the terminal's extended keys.
inline constexpr int paste_start = 0x7100;
inline constexpr int paste_end = 0x7101;
}  // namespace keys

// How a text or a mark is drawn: bold and a colour pair.
struct Style {
  bool bold = false;
  int pair = 0;
};

struct PairColours {
  short pair;
  short foreground;
  short background;
  // Taken where the terminal has too few colours for the foreground.
  short fallback;
};

// The one door to the terminal: curses mode, windows, drawing, keys and
// waiting. Nothing above it includes curses, terminfo or termios.
class Terminal {
 public:
  // Starts curses mode with the colour pairs given. What cannot work (no
  // terminal, an unknown type, one that cannot address the cursor, a size
  // below the minimum) is raised as a FatalError.
  void start(const std::vector<PairColours>& pairs, int min_rows, int min_columns);
  // Ends curses mode; harmless when it has ended already.
  static void end();

  bool has_colour() const { return colour_; }
  // How many colours the terminal has: a colour number at or above it
  // takes its pair's fallback.
  int colours() const { return colours_; }
  // The locale's characters are UTF-8.
  bool unicode() const { return unicode_; }
  int rows() const;
  int columns() const;

  WINDOW* make_window(int height, int width, int top, int left);
  // A window that is drawn only when asked, over the others.
  WINDOW* make_overlay(int height, int width, int top, int left);
  // Blank inside and the border drawn again; nothing is sent yet.
  void clear_window(WINDOW* window);
  // Within a batch, a refresh only stages the window, and the terminal is
  // brought up to date once, as the outermost batch ends: fewer bytes, and
  // one write where there were many.
  class Batch {
   public:
    explicit Batch(Terminal& terminal) : terminal_(terminal) { ++terminal_.batch_depth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Terminal& terminal_;
  };

  void refresh(WINDOW* window);
  void stage(WINDOW* window);
  void update();
  // For the batch under way: the cursor stays where the drawing ends, for an
  // operation after which no key is read. Moving it last would cost the
  // terminal a needless switch of attributes as well as the move.
  void leave_cursor_where_drawing_ends();

  // Moves, then adds when the move succeeded.
  void place_text(WINDOW* window, int row, int column, const char* text, Style style = {});
  void place_mark(WINDOW* window, int row, int column, char mark, Style style = {});
  // Blanks from the column on, in the style: between the marks of a row, so
  // that the terminal need not change its rendition for them.
  void place_blanks(WINDOW* window, int row, int column, int count, Style style);
  // Adds where the window's cursor stands.
  void add_text(WINDOW* window, const char* text, Style style = {});
  bool move_cursor(WINDOW* window, int row, int column);
  int cursor_row(WINDOW* window) const;
  int cursor_column(WINDOW* window) const;

  void keypad_on(WINDOW* window);
  // One key from the window, keys::repaint once the windows are back in
  // place after a size change or a resume, or keys::ended when the input
  // has ended. Backspace comes as keys::backspace whichever code the
  // terminal sends. While the terminal is too small the keys are dropped.
  int read_key(WINDOW* window);
  // Waits up to the time left, or until a key is typed, which ends the wait
  // and is dropped. Returns keys::repaint, with the time still left, when
  // the screen must be drawn again first.
  int pause(WINDOW* window, int& milliseconds_left);
  // Drops every key typed so far.
  void discard_typeahead();
  // Clicks of the first button come as keys::mouse, in the terminal's own
  // protocol (the extended one, SGR 1006, where it has it); false where the
  // terminal reports no mouse. The wheel and the other buttons are not
  // asked for.
  bool enable_mouse();
  // Pasted text comes between keys::paste_start and keys::paste_end, where
  // the terminal description tells how to ask for that and how it is sent
  // (BE, BD, PS and PE); false where it does not.
  bool enable_paste();
  // The last key read came in pasted text.
  bool in_paste() const { return pasting_; }
  // Where the last click was, in the window's cells; false outside it.
  bool click_in(WINDOW* window, int& row, int& column) const;

 private:
  // "80x24".
  static std::string size_text(int columns, int rows);
  // Where the frame of the board starts on a terminal larger than it.
  int offset_rows() const;
  int offset_columns() const;
  struct Place {
    WINDOW* window;
    int height;
    int width;
    int top;
    int left;
  };
  void after_resize();
  void show_too_small_notice();
  // Like read_key; once the time (when not negative) has passed, keys::none
  // when no key has come.
  int next_key(WINDOW* window, int milliseconds);
  bool size_changed() const;
  // The tty is now smaller than the board, which is still shown.
  bool shrinks_below_minimum() const;
  // Keeps the keys already typed, to act on before the size change.
  void hold_waiting_keys(WINDOW* window);
  // Ctrl-L as a repaint, every Backspace code as one.
  int translated(int key);
  // Notes where a paste starts and ends; true for a key to drop: those
  // marks, and what is no character inside a paste.
  bool paste_drops(int key);

  bool colour_ = true;
  int colours_ = 8;
  bool unicode_ = false;
  bool too_small_ = false;
  int batch_depth_ = 0;
  bool cursor_stays_ = false;
  int applied_rows_ = 0;
  int applied_columns_ = 0;
  int min_rows_ = 0;
  int min_columns_ = 0;
  int shown_rows_ = 0;
  int shown_columns_ = 0;
  std::vector<Place> places_;
  std::deque<int> held_keys_;
  // A size change was drawn before curses reported it.
  bool resize_echo_ = false;
  int click_row_ = -1;
  int click_column_ = -1;
  bool resize_waiting_ = false;
  bool pasting_ = false;
};
