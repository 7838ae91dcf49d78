#include <utility>

#include "game.h"

bool Game::play_round() {
  const Round& round = session_.begin_round();
  turn_.reset();
  end_.reset();
  notes_.clear();
  // What the last round's end showed is not part of the board in play.
  panel_.clear(InfoPanel::Section::statistics);
  panel_.clear(InfoPanel::Section::hint);
  panel_.clear(InfoPanel::Section::comparison);
  invite_to_help();
  panel_.set(InfoPanel::Section::game_id, session_.round_label());
  {
    // The erased windows and the new board reach the terminal as one.
    const Terminal::Batch batch(terminal_);
    erase_all_windows();
    draw_board();
    // A round taken up again shows the turns it was saved with.
    for (std::size_t turn = 0; turn < round.turns().size(); ++turn) {
      draw_turn(static_cast<int>(turn), round.turns()[turn]);
    }
    if (round.over()) {
      draw_code(true);
    } else {
      if (!key_typed_) {
        draw_invitation();
      }
      stage_cursor_for_guess();
    }
  }
  while (!round.over()) {
    const int turn = static_cast<int>(round.turns().size());
    Guess guess = read_guess();
    if (leaving_) {
      return false;
    }
    // The emptied input window and the turn's rows likewise.
    const Terminal::Batch batch(terminal_);
    // A notice tells of the turn it came with.
    if (!panel_.lines(InfoPanel::Section::notice).empty()) {
      show_in_panel(InfoPanel::Section::notice, {});
    }
    const TurnReport report = session_.play(guess);
    draw_turn(turn, *report.turn);
    // A hint tells of the turn it was asked on.
    if (!panel_.lines(InfoPanel::Section::hint).empty()) {
      show_in_panel(InfoPanel::Section::hint, {});
    }
    if (report.over) {
      show_comparison();
      show_recorded(report);
      draw_code(true);
    } else {
      stage_cursor_for_guess();
    }
  }
  return round.won();
}
