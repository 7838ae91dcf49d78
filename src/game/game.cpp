#include "game.h"

#include <utility>

Game::Game(int code_length, int max_guesses) : Game(SecretCode(code_length), max_guesses) {}

Game::Game(SecretCode code, int max_guesses)
    : secret(std::move(code)), max_guesses(max_guesses) {
  setup_screen();
}
