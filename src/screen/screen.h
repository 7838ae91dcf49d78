#pragma once

#include <string>
#include <vector>

#include "colour_notes.h"
#include "info_panel.h"
#include "key.h"
#include "look.h"
#include "pegs.h"
#include "preferences.h"
#include "round.h"
#include "settings.h"
#include "terminal.h"
#include "turn_flow.h"
#include "window_registry.h"

// The legend's colours in play, in the order they are read, two a row;
// and the rows they take below its title.
std::vector<PegColor> legend_colours(int in_play);
int legend_rows(int in_play);

// Where the input window's fields stand, one a peg, and their width.
namespace input_fields {
inline constexpr int row = 1;
inline constexpr int columns[] = {2, 11, 20, 29, 38, 47};
static_assert(sizeof columns / sizeof columns[0] == Settings::max_code_length);
inline constexpr int width = 7;
}  // namespace input_fields

// The one screen every part of the screen view draws on: the terminal in
// curses mode, the seven windows of the board, the info panel, the look,
// the player's notes on the colours in the legend, and the keys read (a
// click made the key it stands for). It draws what it is given; what to
// draw is the game's, the maker's board's or the prompts'.
class Screen {
 public:
  // The board's setting: the code's length, the turns and the colours.
  Screen(const Settings& board, LookChoice look, Preferences preferences);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Curses mode, the colour pairs and the windows; raises FatalError
  // where the terminal cannot be used.
  void setup();
  WINDOW* make_window(int height, int width, int top, int left);
  void erase_window(WINDOW* window);
  void erase_all_windows();
  WINDOW* window(const std::string& name) const;

  // The board: the title, the legend, the panel, the hidden code and the
  // turn numbers; then the code, a guess and its marks, turns counted from
  // 0 at the bottom.
  void draw_board();
  bool board_drawn() const { return board_drawn_; }
  void draw_code(bool reveal, const Code& code);
  void draw_guess(TurnIndex turn, const Guess& guess);
  void draw_markers(TurnIndex turn, const MarkerList& markers);
  void draw_turn(TurnIndex turn, const Turn& played);
  // The turn's number gives way to "!!": its marks were wrong.
  void flag_turn(TurnIndex turn);

  // The panel's sections, drawn at once where the board is.
  InfoPanel& panel() { return panel_; }
  void show_in_panel(InfoPanel::Section section, std::vector<std::string> lines);
  // "Press ? for help" in the panel's last row.
  void invite_to_help();
  // Cycles a colour's note and shows it in the legend.
  void show_note(PegColor peg);
  const ColourNotes& notes() const { return notes_; }
  void clear_notes() { notes_.clear(); }

  // The input window: a text, or the fields of a guess being typed as
  // the controller has them, with what its lower border says.
  void draw_input_text(WINDOW* input, const std::string& text);
  const std::string& input_text() const { return input_text_; }
  void clear_input_text() { input_text_.clear(); }
  // Whether the border says which keys type colours, as it does until the
  // first key of the game.
  enum class Invitation { none, until_a_key };
  void draw_fields(const TurnFlow& turn, Invitation invitation);
  // On the field the next colour fills, while a guess is typed.
  void place_input_cursor(const TurnFlow& turn);
  // Staged after every other window, on the first field.
  void stage_cursor_for_guess();
  // Until the first key: which keys type colours, and at the first start
  // on a machine, on the upper border, the offer of the lesson.
  void draw_invitation();
  void offer_lesson(bool shown) { offering_lesson_ = shown; }

  // The next key in that window; a click makes the key it stands for
  // where it fell (a field or a colour while turn types a guess, a word
  // of a question), and one that means nothing is no key.
  Key read_key(WINDOW* window, const TurnFlow* turn = nullptr);
  // The flow's name for a key the terminal layer reports.
  static Key key_of(int code);

  Terminal& terminal() { return terminal_; }
  const Settings& board() const { return board_; }
  const Look& look() const { return look_; }
  const Preferences& preferences() const { return preferences_; }
  // Whether text may use characters beyond ASCII, such as block bars.
  bool unicode() const { return terminal_.unicode(); }

 private:
  void draw_panel();
  void draw_legend();
  // The info window's text columns, blank on these rows.
  void blank_info_rows(int first, int last);
  void draw_field(WINDOW* input, int position, PegColor peg);
  char peg_mark(PegColor peg) const;
  Style peg_style(PegColor peg) const;
  // The colour pair, or none where the look has no colour.
  int pair_of(int pair) const;
  Style blank_style(Style style) const;

  Settings board_;
  WindowRegistry windows_;
  Terminal terminal_;
  bool board_drawn_ = false;
  InfoPanel panel_;
  LookChoice look_choice_;
  Look look_;
  Preferences preferences_;
  ColourNotes notes_;
  // The text the input window shows, for a click on one of its words.
  std::string input_text_;
  bool offering_lesson_ = false;
};
