#include <string>

#include "colour_words.h"
#include "translation.h"
#include "colours.h"
#include "screen.h"
#include "sentences.h"
#include "window_names.h"

namespace {

// As wide as the longest name, so that it wipes any of them.
constexpr const char* blank_field = "       ";

// On the window's lower border, where it fits beside fields of any length.
// TRANSLATORS: on the input window's lower border, at most 30 columns.
constexpr const char* confirm_text = N_(" Enter takes the guess ");

}  // namespace

void Screen::draw_field(WINDOW* input, int position, PegColor peg) {
  const int column = input_fields::columns[position];
  terminal_.place_text(input, input_fields::row, column, blank_field);
  if (const Colour* colour = colour_of(peg)) {
    terminal_.place_text(input, input_fields::row, column, words_of(*colour).name);
  }
}

void Screen::draw_input_text(WINDOW* input, const std::string& text) {
  input_text_ = text;
  terminal_.place_text(input, 1, 1, text.c_str());
}

void Screen::place_input_cursor(const TurnFlow& turn) {
  const GuessEditor& editor = turn.editor();
  const TurnFlow::Mode mode = turn.mode();
  if ((mode == TurnFlow::Mode::typing || mode == TurnFlow::Mode::refused) && !editor.passed_end()) {
    terminal_.move_cursor(window(window_names::input), input_fields::row, input_fields::columns[editor.position()]);
  } else if (mode == TurnFlow::Mode::confirming || mode == TurnFlow::Mode::typing ||
             mode == TurnFlow::Mode::refused) {
    // Just past the last field: a guess waiting for Enter, or one refused,
    // whose last peg Backspace clears.
    terminal_.move_cursor(window(window_names::input), input_fields::row,
                          input_fields::columns[editor.length() - 1] + input_fields::width + 1);
  }
}

void Screen::draw_invitation() {
  // For a first-time player, in the border's blank cells.
  terminal_.place_text(window(window_names::input), 2, 2,
                       // TRANSLATORS: on the input window's lower border, 52 columns with 8 keys.
                       fill(tr(" Keys {1} type colors; ? help "), {colour_keys(board_.variant.colours)}).c_str());
  if (offering_lesson_) {
    terminal_.place_text(window(window_names::input), 0, 2, (std::string(" ") + sentences::lesson_offer() + " ").c_str());
  }
}

void Screen::draw_fields(const TurnFlow& turn, Invitation invitation) {
  WINDOW* input = window(window_names::input);
  const GuessEditor& editor = turn.editor();
  for (int position = 0; position < editor.length(); ++position) {
    draw_field(input, position, editor.fields()[static_cast<std::size_t>(position)]);
  }
  // Below the fields, on the window's lower border: the guess stays in
  // sight with the reason it is not taken.
  if (invitation == Invitation::until_a_key && turn.mode() == TurnFlow::Mode::typing) {
    draw_invitation();
  } else if (turn.mode() == TurnFlow::Mode::confirming) {
    terminal_.place_text(input, 2, 2, tr(confirm_text));
  } else if (turn.mode() == TurnFlow::Mode::refused) {
    terminal_.place_text(
        input, 2, 2,
        sentences::refusal(*turn.refusal(), look_.letters ? "X" : TR_C("mark", "red"),
                           look_.letters ? "o" : TR_C("mark", "white"))
            .c_str());
  }
  place_input_cursor(turn);
}

// Staged after every other window, so that the operation's one update also
// leaves the cursor on the first field, and the wait for the first key sends
// nothing more.
void Screen::stage_cursor_for_guess() {
  WINDOW* input = window(window_names::input);
  if (terminal_.move_cursor(input, input_fields::row, input_fields::columns[0])) {
    terminal_.stage(input);
  }
}
