/*
 * Paints the board into named curses windows: title, colour legend, hidden or revealed code, turn
 * numbers, guesses and markers. draw_board lays out the fixed parts, while the other draw methods
 * each add one piece and refresh its window at once. Pegs and markers take their columns from
 * peg_column_table and their rows from turn_row, so a guess, its markers and its number share one
 * row number. What has been drawn is noted in shown along the way.
 */
#include <cstdio>
#include <utility>

#include "drawing.h"
#include "game.h"
#include "peg_column_table.h"
#include "window_names.h"

namespace {

constexpr int bottom_turn_row = 15;

// Turns count from zero and climb the board: turn 0 is on row 15, turn 9 on row 6.
int turn_row(int turn) { return bottom_turn_row - turn; }

// Without colours a peg shows the initial of its colour, as in the legend,
// and a colour-only marker is a different letter from an exact one.
chtype peg_mark(bool colour_screen, PegColor peg) {
  if (colour_screen) {
    // The peg's number serves as its colour pair number.
    return 'X' | COLOR_PAIR(peg);
  }
  // Peg 4 gives index 3, 'B'. The range test keeps the index inside the six letters; any other
  // value shows as X.
  return peg >= 1 && peg <= 6 ? static_cast<chtype>("RGYBMW"[peg - 1]) : 'X';
}

constexpr chtype colour_only_mark_without_colours = 'o';

}  // namespace

void Game::draw_board() {
  WINDOW* header = windows.lookup(window_names::header);
  place_text(header, 1, 5, game_title.c_str());

  // Within a legend row the pieces after the first follow at the cursor.
  WINDOW* info = windows.lookup(window_names::info);
  place_text(info, 1, 2, "Colors: ");
  attribute_on(info, A_BOLD);
  attribute_on(info, COLOR_PAIR(1));
  place_text(info, 2, 2, "RED");
  attribute_off(info, COLOR_PAIR(1));
  waddnstr(info, ", ", -1);
  attribute_on(info, COLOR_PAIR(4));
  waddnstr(info, "BLUE", -1);
  attribute_off(info, COLOR_PAIR(4));
  waddnstr(info, ", ", -1);
  place_text(info, 3, 2, "WHITE, ");
  attribute_on(info, COLOR_PAIR(2));
  waddnstr(info, "GREEN", -1);
  attribute_off(info, COLOR_PAIR(2));
  waddnstr(info, ", ", -1);
  attribute_on(info, COLOR_PAIR(3));
  place_text(info, 4, 2, "YELLOW");
  attribute_off(info, COLOR_PAIR(3));
  waddnstr(info, ", ", -1);
  attribute_on(info, COLOR_PAIR(5));
  waddnstr(info, "MAGENTA", -1);
  attribute_off(info, COLOR_PAIR(5));
  attribute_off(info, A_BOLD);
  if (!colour_screen) {
    place_text(info, 6, 2, "X: right place");
    place_text(info, 7, 2, "o: right color");
  }

  draw_code(false);

  WINDOW* watermark = windows.lookup(window_names::watermark);
  for (int number = 1; number <= max_guesses; ++number) {
    // Two characters and the terminator; %2d pads 7 with a leading space, so the units line up.
    char text[3];
    if (std::snprintf(text, sizeof text, "%2d", number) > 0) {
      place_text(watermark, turn_row(number - 1), 1, text);
    }
  }

  // wnoutrefresh only stages a window; the one doupdate then sends them together.
  wnoutrefresh(header);
  wnoutrefresh(windows.lookup(window_names::code));
  wnoutrefresh(info);
  wnoutrefresh(watermark);
  doupdate();
  shown.board = true;
}

void Game::draw_code(bool reveal) {
  WINDOW* code = windows.lookup(window_names::code);
  const std::vector<int>& columns = peg_column_table.columns(secret.length());
  // One mark per column, so the secret needs at least as many pegs as the table gives columns.
  for (std::size_t position = 0; position < columns.size(); ++position) {
    chtype mark = 'X';
    if (reveal) {
      mark = peg_mark(colour_screen, secret.pegs()[position]) | A_BOLD;
    }
    place_char(code, 1, columns[position], mark);
  }
  wrefresh(code);
  shown.revealed = reveal;
}

void Game::draw_guess(int turn, Guess guess) {
  WINDOW* window = windows.lookup(window_names::guess);
  attribute_on(window, A_BOLD);
  const std::vector<int>& columns = peg_column_table.columns(static_cast<int>(guess.size()));
  for (std::size_t position = 0; position < columns.size(); ++position) {
    if (guess[position] == no_peg) {
      // A skipped position has no colour; it shows as a plain mark, like
      // the hidden code, on every terminal.
      attribute_off(window, A_BOLD);
      place_char(window, turn_row(turn), columns[position], 'X');
      attribute_on(window, A_BOLD);
    } else {
      place_char(window, turn_row(turn), columns[position],
                 peg_mark(colour_screen, guess[position]));
    }
  }
  attribute_off(window, A_BOLD);
  wrefresh(window);
  // Moved only here, after the last read of guess.
  shown_turn(turn).guess = std::move(guess);
}

void Game::draw_markers(int turn, MarkerList markers) {
  WINDOW* window = windows.lookup(window_names::marker);
  attribute_on(window, A_BOLD);
  const std::vector<int>& columns = peg_column_table.columns(secret.length());
  for (std::size_t entry = 0; entry < columns.size(); ++entry) {
    // An entry that is neither marker draws nothing and leaves its cell as it was.
    if (markers[entry] == marker_exact) {
      place_char(window, turn_row(turn), columns[entry], 'X' | COLOR_PAIR(1));
    } else if (markers[entry] == marker_colour) {
      place_char(window, turn_row(turn), columns[entry],
                 colour_screen ? 'X' | COLOR_PAIR(7) : colour_only_mark_without_colours);
    }
  }
  attribute_off(window, A_BOLD);
  wrefresh(window);
  shown_turn(turn).markers = std::move(markers);
}

// Grows the list on demand: with one turn stored, asking for turn 3 makes it four long. The turn
// must not be negative.
Game::ShownTurn& Game::shown_turn(int turn) {
  if (shown.turns.size() <= static_cast<std::size_t>(turn)) {
    shown.turns.resize(static_cast<std::size_t>(turn) + 1);
  }
  return shown.turns[static_cast<std::size_t>(turn)];
}
