#include "game.h"
#include "window_names.h"

namespace {

// Long enough to read the verdict; a key typed meanwhile ends the pause
// early and stays queued to answer the prompt.
constexpr int verdict_pause_ms = 1500;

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
  terminal_.pause(verdict_pause_ms);
  return ask_play_again();
}

bool Game::ask_play_again() {
  show_input_text("Would you like to play again? ([Y]/n) ");
  int key = read_key();
  if (key >= 'A' && key <= 'Z') {
    key = key - 'A' + 'a';
  }
  return key == '\n' || key == 'y';
}
