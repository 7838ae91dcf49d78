/*
 * Scores each guess against the code and keeps it with its marks; a round allowed no turns starts
 * out lost.
 */
#include "round.h"

#include <utility>

#include "scoring.h"

Round::Round(Settings settings, Code code, std::uint32_t start_state)
    : settings_(settings),
      code_(std::move(code)),
      state_(settings.max_guesses > 0 ? RoundState::in_play : RoundState::lost),
      start_state_(start_state) {}

const Turn& Round::play(Guess guess) {
  MarkerList markers = score_guess(code_, guess);
  const bool exact = all_exact(markers);
  turns_.push_back(Turn{std::move(guess), std::move(markers)});
  // Tested before the turn count, so that breaking the code on the last turn wins.
  if (exact) {
    state_ = RoundState::won;
  } else if (static_cast<int>(turns_.size()) >= settings_.max_guesses) {
    state_ = RoundState::lost;
  }
  return turns_.back();
}
