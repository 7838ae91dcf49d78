#include <poll.h>
#include <unistd.h>

#include "drawing.h"
#include "game.h"
#include "window_names.h"

namespace {

// Long enough to read the verdict; a key typed meanwhile ends the pause
// early and stays queued to answer the prompt.
constexpr int verdict_pause_ms = 1500;

void pause_for_verdict() {
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  poll(&keyboard, 1, verdict_pause_ms);
}

}  // namespace

void Game::show_input_text(const char* text) {
  WINDOW* input = windows.lookup(window_names::input);
  erase_window(input);
  place_text(input, 1, 1, text);
  wrefresh(input);
  shown.input = ShownScreen::Input::text;
  shown.text = text;
}

bool Game::announce_result(bool won) {
  show_input_text(won ? "You win! Congratulations!"
                      : "You ran out of turns; better luck next time.");
  pause_for_verdict();
  return ask_play_again();
}

bool Game::ask_play_again() {
  show_input_text("Would you like to play again? ([Y]/n) ");
  int key = read_key(windows.lookup(window_names::input));
  if (key >= 'A' && key <= 'Z') {
    key = key - 'A' + 'a';
  }
  return key == '\n' || key == 'y';
}
