#include "game.h"

#include <string>
#include <utility>

#include "terminal_state.h"

Game::Game(int code_length, int max_guesses) : Game(SecretCode(code_length), max_guesses) {}

Game::Game(SecretCode code, int max_guesses) : Game(std::move(code), max_guesses, LookChoice{}) {}

Game::Game(SecretCode code, int max_guesses, LookChoice look)
    : Game(std::move(code), Settings{Settings::default_code_length, max_guesses, false}, look) {}

Game::Game(SecretCode code, Settings settings, LookChoice look)
    : secret_(std::move(code)), settings_(settings), look_choice_(look) {
  // The board has columns for these lengths only; say so before curses
  // mode starts rather than fail in the middle of it.
  if (secret_.length() < Settings::min_code_length || secret_.length() > Settings::max_code_length) {
    end_with_error("a code of " + std::to_string(secret_.length()) +
                   " pegs cannot be shown; the game plays codes of " +
                   std::to_string(Settings::min_code_length) + " to " +
                   std::to_string(Settings::max_code_length) + " pegs");
  }
  settings_.code_length = secret_.length();
  setup_screen();
}
