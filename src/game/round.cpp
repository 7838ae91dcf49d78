#include <utility>

#include "game.h"

bool Game::play_round() {
  secret_.generate();
  round_ = Round(settings_, secret_.pegs());
  // What the last round's end showed is not part of the board in play.
  panel_.clear(InfoPanel::Section::statistics);
  panel_.clear(InfoPanel::Section::hint);
  erase_all_windows();
  draw_board();
  while (!round_.over()) {
    const int turn = static_cast<int>(round_.turns().size());
    Guess guess = read_guess();
    if (leaving_) {
      return false;
    }
    draw_turn(turn, round_.play(std::move(guess)));
  }
  draw_code(true);
  return round_.won();
}
