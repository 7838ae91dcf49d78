#include "game.h"
#include "window_names.h"

namespace {

// Long enough to read the verdict. A key typed meanwhile ends the pause
// early, and only that: it never answers the prompt.
constexpr int verdict_pause_ms = 1500;

// Only the letters A to Z fold; function keys and the error code stay.
int lower_case(int key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }

}  // namespace

void Game::show_input_text(const char* text) {
  WINDOW* input = window(window_names::input);
  erase_window(input);
  terminal_.place_text(input, 1, 1, text);
  terminal_.refresh(input);
  input_.kind = InputView::Kind::text;
  input_.text = text;
}

bool Game::announce_result(bool won) {
  show_input_text(won ? "You win! Congratulations!"
                      : "You ran out of turns; better luck next time.");
  // Keys typed on past the last field were meant for the guess: they must
  // not cut short a verdict the player has not seen yet.
  terminal_.discard_typeahead();
  WINDOW* input = window(window_names::input);
  int left = verdict_pause_ms;
  // A repaint takes nothing from the time the verdict stays.
  while (terminal_.pause(input, left) == keys::repaint) {
    repaint();
  }
  return ask_play_again();
}

bool Game::ask_play_again() {
  // Only a key typed once the question shows can answer it.
  terminal_.discard_typeahead();
  show_input_text("Would you like to play again? ([Y]/n) ");
  const int key = lower_case(read_key());
  return key == '\n' || key == '\r' || key == keys::keypad_enter || key == 'y';
}

void Game::show_input_fields(const Guess& fields) {
  WINDOW* input = window(window_names::input);
  terminal_.clear_window(input);
  for (std::size_t position = 0; position < fields.size(); ++position) {
    draw_field(input, static_cast<int>(position), fields[position]);
  }
  terminal_.refresh(input);
  input_.kind = InputView::Kind::fields;
  input_.fields = fields;
}

bool Game::confirm_leaving() {
  const Guess fields = input_.fields;
  show_input_text("Leave the game? (y/[N]) ");
  if (lower_case(read_key()) == 'y') {
    return true;
  }
  // Any other answer gives the guess back as it was.
  show_input_fields(fields);
  return false;
}
