#include "game.h"

#include <utility>

Game::Game(int code_length, int max_guesses) : Game(SecretCode(code_length), max_guesses) {}

Game::Game(SecretCode code, int max_guesses) : secret_(std::move(code)) {
  settings_.code_length = secret_.length();
  settings_.max_guesses = max_guesses;
  setup_screen();
}
