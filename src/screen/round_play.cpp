#include <utility>

#include "game.h"
#include "terminal_state.h"

bool Game::play_round() {
  const Round& round = session_.begin_round();
  turn_.reset();
  end_.reset();
  notes_.clear();
  lesson_wanted_ = false;
  // What the last round's end showed is not part of the board in play.
  panel_.clear(InfoPanel::Section::statistics);
  panel_.clear(InfoPanel::Section::hint);
  panel_.clear(InfoPanel::Section::comparison);
  panel_.clear(InfoPanel::Section::lesson);
  if (session_.lesson_round()) {
    show_lesson_keys();
  }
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
  if (session_.lesson_round()) {
    teach_before_round();
  }
  while (!round.over()) {
    const int turn = static_cast<int>(round.turns().size());
    Guess guess = read_guess();
    if (leaving_ || lesson_wanted_) {
      return false;
    }
    {
      // The emptied input window and the turn's rows likewise.
      const Terminal::Batch batch(terminal_);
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
      set_farewell(session_.signal_farewell());
    }
    if (session_.lesson_round()) {
      teach_after_turn();
    }
  }
  return round.won();
}
