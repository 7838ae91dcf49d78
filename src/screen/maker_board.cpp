/*
 * Plays the side where the player marks the solver's guesses. play_round feeds keys to a MarkEntry
 * for each turn, hands the marks to maker_, and on a conflict lets the player choose the turn to
 * correct. Once maker_ is over, end_round tells the result, can compare the marks with the
 * player's code, and records the round. draw rebuilds the board from maker_ and flagged_ each
 * time, so no step has to undo what an earlier one drew.
 */
#include "maker_board.h"

#include <string>
#include <vector>

#include "fatal_error.h"
#include "round_end_flow.h"
#include "scoring.h"
#include "key.h"
#include "mark_entry.h"
#include "sentences.h"
#include "text_wrap.h"
#include "turn_flow.h"
#include "window_names.h"

namespace {

// "2 red, 1 white": the marks typed, and those a code gives.
std::string marks_words(const Marks& marks) {
  return std::to_string(marks.exact) + " red, " + std::to_string(marks.colour_only) + " white";
}

}  // namespace

void MakerBoard::draw(const std::optional<Marks>& entered, const std::string& question) {
  Terminal& terminal = screen_.terminal();
  const int length = maker_.settings().code_length;
  const Terminal::Batch batch(terminal);
  screen_.erase_all_windows();
  screen_.draw_board();
  const std::vector<Clue>& marked = maker_.marked();
  for (std::size_t turn = 0; turn < marked.size(); ++turn) {
    screen_.draw_guess(TurnIndex::at(turn), marked[turn].guess);
    screen_.draw_markers(TurnIndex::at(turn), markers_of(marked[turn].marks, length));
  }
  // A finished round has no guess in play, so only the marked turns are drawn then and entered is
  // ignored.
  if (!maker_.over()) {
    screen_.draw_guess(maker_.turn(), maker_.guess());
    if (entered) {
      screen_.draw_markers(maker_.turn(), markers_of(*entered, length));
    }
  }
  // Empty during play, as play_round clears it; once end_round fills it, each later draw shows the
  // flags, the one under the play again question too.
  for (TurnIndex turn : flagged_) {
    screen_.flag_turn(turn);
  }
  WINDOW* input = screen_.window(window_names::input);
  terminal.clear_window(input);
  screen_.draw_input_text(input, question);
  terminal.refresh(input);
}

void MakerBoard::show_in_panel(const std::string& text) {
  screen_.show_in_panel(InfoPanel::Section::hint, wrap_text(text, InfoPanel::width));
}

bool MakerBoard::play_round() {
  maker_.begin_round();
  flagged_.clear();
  InfoPanel& panel = screen_.panel();
  panel.clear(InfoPanel::Section::hint);
  panel.clear(InfoPanel::Section::statistics);
  panel.set(InfoPanel::Section::game_id, {"You made the code"});
  panel.clear(InfoPanel::Section::help_hint);
  WINDOW* input = screen_.window(window_names::input);
  while (!maker_.over()) {
    // A fresh entry for each turn. The inner loop keeps it through refused marks, so the player
    // edits what was typed instead of starting over.
    MarkEntry entry(maker_.settings().code_length);
    for (;;) {
      draw(entry.marks(),
           "Turn " + std::to_string(maker_.turn().number()) + ": " + marks_words(entry.marks()) + ". Enter takes; digits, r w, R W ");
      const MarkEntry::Step step = entry.take(screen_.read_key(input));
      if (step.outcome == MarkEntry::Outcome::ended) {
        throw FatalError("the keyboard input has ended");
      }
      // Leaving returns before end_round, so the round is neither summed up nor recorded.
      if (step.outcome == MarkEntry::Outcome::leave) {
        return false;
      }
      // Any other outcome goes round again, and draw shows the marks as they now stand.
      if (step.outcome != MarkEntry::Outcome::taken) {
        continue;
      }
      // Asked before mark, so that refused marks never become a turn; an empty string means no
      // objection.
      const std::string why = maker_.refusal(entry.marks());
      if (!why.empty()) {
        show_in_panel(why + ".");
        continue;
      }
      const MakerSession::Step marked = maker_.mark(entry.marks());
      // No conflict means the marks stand: the panel gives the count of codes left, and the break
      // goes on to the next turn.
      if (marked.conflict.empty()) {
        show_in_panel(std::to_string(marked.fitting) + (marked.fitting == 1 ? " code fits" : " codes fit") +
                      " every mark.");
        break;
      }
      show_in_panel(conflict_sentence(marked.conflict) + ".");
      // The choice is among the turns in conflict. Each pass draws again, since the question names
      // the turn chosen at the moment.
      TurnChoice choice(marked.conflict);
      for (;;) {
        draw(entry.marks(), "Wrong marks in turn " + std::to_string(choice.chosen().number()) + "? Left, right choose; Enter takes ");
        const TurnChoice::Step chosen = choice.take(screen_.read_key(input));
        if (chosen.outcome == TurnChoice::Outcome::ended) {
          throw FatalError("the keyboard input has ended");
        }
        if (chosen.outcome == TurnChoice::Outcome::leave) {
          return false;
        }
        if (chosen.outcome == TurnChoice::Outcome::taken) {
          break;
        }
      }
      // The correction comes before the break, so the outer loop tests over() and reads the turn
      // and guess from the corrected session.
      maker_.correct(choice.chosen());
      // An empty list takes the conflict sentence out of the panel, where it would otherwise stay
      // beside the corrected turn.
      screen_.show_in_panel(InfoPanel::Section::hint, {});
      break;
    }
  }
  end_round();
  return true;
}

void MakerBoard::end_round() {
  const int turns = static_cast<int>(maker_.marked().size());
  std::vector<std::string> lines =
      wrap_text((maker_.broken() ? "Broken in " : "Not broken in ") + std::to_string(turns) +
                    (turns == 1 ? " turn." : " turns."),
                InfoPanel::width);
  // An average of zero or less leaves the sentence out. Otherwise it is rounded to two decimals:
  // 4.3413 shows as 4.34.
  if (maker_.known_average() > 0) {
    char average[32];
    std::snprintf(average, sizeof average, "%.2f", maker_.known_average());
    for (const std::string& line :
         wrap_text(std::string("The solver averages ") + average + " over every code.", InfoPanel::width)) {
      lines.push_back(line);
    }
  }
  screen_.show_in_panel(InfoPanel::Section::hint, lines);
  // The summary is in the panel before this question is asked. No is the default, and it leaves
  // code empty.
  draw(std::nullopt, "Check the marks against your code? (y/[N]) ");
  std::optional<Code> code;
  if (answers_yes(screen_.read_key(screen_.window(window_names::input)), ByDefault::no)) {
    code = read_code();
  }
  if (code) {
    // Each wrong mark shown where it was, and what the code gives there.
    flagged_ = maker_.wrong_marks(*code);
    // Drawn again so that the flags just found appear on the board, with the question gone from
    // the input window.
    draw(std::nullopt, "");
    std::vector<std::string> told;
    for (TurnIndex turn : flagged_) {
      const Clue& clue = maker_.marked()[turn.position()];
      told.push_back(std::to_string(turn.number()) + ": " + marks_words(score_packed(PackedCode::of(*code), PackedCode::of(clue.guess))));
    }
    // The heading can only go in front now, once the loop has shown whether there is a wrong mark
    // to list.
    if (told.empty()) {
      told = wrap_text("Every mark was right.", InfoPanel::width);
    } else {
      told.insert(told.begin(), {"Wrong marks (!!);", "the code gives:"});
    }
    // In place of the solver's figures: the room is the hint's.
    screen_.show_in_panel(InfoPanel::Section::hint, told);
  }
  // Reached with or without a code: a player who declines the check, or leaves the editor, still
  // has the round recorded, with nothing for the code.
  maker_.record(code);
}

std::optional<Code> MakerBoard::read_code() {
  // The guess editor types the code, as it types a guess.
  Settings plain_settings = maker_.settings();
  // Changed in a copy, so the session's settings stay as they are. With hard off and no clues
  // passed, the editor has no earlier marks to hold the code to.
  plain_settings.hard = false;
  TurnFlow entry(plain_settings, std::vector<Clue>{});
  WINDOW* input = screen_.window(window_names::input);
  Terminal& terminal = screen_.terminal();
  const auto draw_entry = [&] {
    terminal.clear_window(input);
    screen_.clear_input_text();
    screen_.draw_fields(entry, Screen::Invitation::none);
    terminal.refresh(input);
  };
  draw_entry();
  for (;;) {
    // Placed on every pass, after any redraw, so that the next key is awaited with the cursor
    // where the entry stands.
    screen_.place_input_cursor(entry);
    const TurnFlow::Step step = entry.take(screen_.read_key(input, &entry));
    if (step.outcome == TurnFlow::Outcome::ended) {
      throw FatalError("the keyboard input has ended");
    }
    if (step.outcome == TurnFlow::Outcome::taken) {
      return entry.guess();
    }
    // Save counts as leaving here, and end_round then skips the comparison.
    if (step.outcome == TurnFlow::Outcome::leave || step.outcome == TurnFlow::Outcome::save) {
      return std::nullopt;
    }
    if (step.change != Change::nothing) {
      draw_entry();
    }
  }
}

bool MakerBoard::ask_play_again() {
  RoundEndFlow end = RoundEndFlow::question_only();
  // Only a key typed once the question shows can answer it.
  screen_.terminal().discard_typeahead();
  WINDOW* input = screen_.window(window_names::input);
  // A key that does not settle the question leaves the mode as it is, and the loop draws and asks
  // again.
  while (end.mode() == RoundEndFlow::Mode::question) {
    // The board as the round ended, drawn anew after a repaint too.
    draw(std::nullopt, sentences::play_again);
    end.take(screen_.read_key(input));
  }
  return end.again();
}
