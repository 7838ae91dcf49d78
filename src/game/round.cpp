#include "game.h"
#include "scoring.h"

bool Game::play_round() {
  secret.generate();
  erase_all_windows();
  draw_board();
  for (int turn = 0; turn < max_guesses; ++turn) {
    const Guess guess = read_guess();
    const MarkerList markers = score_guess(secret.pegs(), guess);
    draw_guess(turn, guess);
    draw_markers(turn, markers);
    if (all_exact(markers)) {
      draw_code(true);
      return true;
    }
  }
  draw_code(true);
  return false;
}
