#include <utility>

#include "game.h"
#include "game_id.h"

bool Game::play_round() {
  const std::uint32_t start_state = secret_.engine().state();
  secret_.generate();
  round_ = Round(settings_, secret_.pegs(), start_state);
  turn_.reset();
  end_.reset();
  notes_.clear();
  // What the last round's end showed is not part of the board in play.
  panel_.clear(InfoPanel::Section::statistics);
  panel_.clear(InfoPanel::Section::hint);
  panel_.clear(InfoPanel::Section::comparison);
  invite_to_help();
  std::vector<std::string> label =
      label_.empty() ? std::vector<std::string>{"Game " + format_game_id(game_id_of(settings_, start_state))}
                     : label_;
  // The board says when guesses must fit every turn's marks.
  if (settings_.hard) {
    label.insert(label.begin(), "Hard mode");
  }
  panel_.set(InfoPanel::Section::game_id, label);
  {
    // The erased windows and the new board reach the terminal as one.
    const Terminal::Batch batch(terminal_);
    erase_all_windows();
    draw_board();
    if (round_.over()) {
      draw_code(true);
    } else {
      stage_cursor_for_guess();
    }
  }
  while (!round_.over()) {
    const int turn = static_cast<int>(round_.turns().size());
    Guess guess = read_guess();
    if (leaving_) {
      return false;
    }
    // The emptied input window and the turn's rows likewise.
    const Terminal::Batch batch(terminal_);
    draw_turn(turn, round_.play(std::move(guess)));
    // A hint tells of the turn it was asked on.
    if (!panel_.lines(InfoPanel::Section::hint).empty()) {
      show_in_panel(InfoPanel::Section::hint, {});
    }
    if (round_.over()) {
      show_comparison();
      if (before_reveal_) {
        before_reveal_(round_);
      }
      draw_code(true);
    } else {
      if (after_turn_) {
        after_turn_(round_);
      }
      stage_cursor_for_guess();
    }
  }
  return round_.won();
}
