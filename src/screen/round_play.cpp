#include <utility>

#include "game.h"
#include "sentences.h"
#include "statistics_panel.h"

bool Game::play_round() {
  const Round& round = session_.begin_round();
  turn_.reset();
  end_.reset();
  screen_.clear_notes();
  lesson_wanted_ = false;
  // What the last round's end showed is not part of the board in play.
  screen_.panel().clear(InfoPanel::Section::statistics);
  screen_.panel().clear(InfoPanel::Section::hint);
  screen_.panel().clear(InfoPanel::Section::comparison);
  screen_.panel().clear(InfoPanel::Section::lesson);
  if (session_.lesson_round()) {
    show_lesson_keys();
  }
  screen_.invite_to_help();
  screen_.panel().set(InfoPanel::Section::game_id, session_.round_label());
  {
    // The erased windows and the new board reach the terminal as one.
    const Terminal::Batch batch(screen_.terminal());
    erase_all_windows();
    draw_board();
    // A round taken up again shows the turns it was saved with.
    for (std::size_t turn = 0; turn < round.turns().size(); ++turn) {
      screen_.draw_turn(TurnIndex::at(turn), round.turns()[turn]);
    }
    if (round.over()) {
      draw_code(true);
    } else {
      if (!key_typed_) {
        screen_.draw_invitation();
      }
      screen_.stage_cursor_for_guess();
    }
  }
  if (session_.lesson_round()) {
    teach_before_round();
  }
  while (!round.over()) {
    const TurnIndex turn = round.next_turn();
    Guess guess = read_guess();
    if (leaving_ || lesson_wanted_) {
      return false;
    }
    {
      // The emptied input window and the turn's rows likewise.
      const Terminal::Batch batch(screen_.terminal());
      // A notice tells of the turn it came with.
      if (!screen_.panel().lines(InfoPanel::Section::notice).empty()) {
        screen_.show_in_panel(InfoPanel::Section::notice, {});
      }
      const TurnReport report = session_.play(guess);
      screen_.draw_turn(turn, *report.turn);
      // A hint tells of the turn it was asked on.
      if (!screen_.panel().lines(InfoPanel::Section::hint).empty()) {
        screen_.show_in_panel(InfoPanel::Section::hint, {});
      }
      if (report.over) {
        // A match's score in the label counts this round now.
        screen_.show_in_panel(InfoPanel::Section::game_id, session_.round_label());
        show_comparison();
        show_recorded(report);
        draw_code(true);
      } else {
        screen_.stage_cursor_for_guess();
      }
    }
    // Read outside the batch: the page waits for a key.
    if (session_.lesson_round()) {
      teach_after_turn();
    }
  }
  return round.won();
}

void Game::show_statistics(const SettingStatistics& figures, const char* heading) {
  const int room = screen_.panel().room(InfoPanel::Section::statistics) - (heading != nullptr ? 1 : 0);
  std::vector<std::string> lines = statistics_panel_lines(figures, round(), room, InfoPanel::width, unicode());
  if (heading != nullptr) {
    lines.insert(lines.begin(), heading);
  }
  screen_.show_in_panel(InfoPanel::Section::statistics, lines);
}

void Game::show_recorded(const TurnReport& report) {
  switch (report.notice) {
    case TurnReport::Notice::figures:
      show_statistics(report.figures, sentences::figures_heading(report.practice, report.archive));
      break;
    case TurnReport::Notice::replay:
      screen_.show_in_panel(InfoPanel::Section::statistics, {sentences::replay});
      break;
    case TurnReport::Notice::waiting:
      screen_.show_in_panel(InfoPanel::Section::statistics, {sentences::waiting});
      break;
    case TurnReport::Notice::unwritten:
      screen_.show_in_panel(InfoPanel::Section::statistics, {sentences::unwritten});
      break;
    case TurnReport::Notice::none:
      break;
  }
}
