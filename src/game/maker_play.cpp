/*
 * Plays the rounds in which the player makes the code and marks the program's guesses.
 * play_maker_round loops over turns: the board is redrawn, a MarkEntry gathers the marks key by
 * key, and the MakerSession refuses them, accepts them or reports a conflict, which the player
 * settles by choosing the turn to correct. When the session is over, end_maker_round shows the
 * result, can check the marks against the player's code, typed through a TurnFlow in
 * read_maker_code, and records the round. The session holds the turns; the functions here only
 * show them and pass input on.
 */
#include <string>
#include <vector>

#include "fatal_error.h"
#include "game.h"
#include "key.h"
#include "mark_entry.h"
#include "sentences.h"
#include "text_wrap.h"
#include "turn_flow.h"
#include "window_names.h"

namespace {

std::string marks_words(const Marks& marks) {
  return std::to_string(marks.exact) + " red, " + std::to_string(marks.colour_only) + " white";
}

}  // namespace

// Rebuilds the whole screen from the session on each call, so a corrected turn needs no separate
// erasing. The question goes last, in the input window.
void Game::draw_maker_board(const MakerSession& maker, const std::optional<Marks>& entered,
                            const std::string& question) {
  const Terminal::Batch batch(terminal_);
  erase_all_windows();
  draw_board();
  const std::vector<Clue>& marked = maker.marked();
  for (std::size_t turn = 0; turn < marked.size(); ++turn) {
    draw_guess(static_cast<int>(turn), marked[turn].guess);
    draw_markers(static_cast<int>(turn), markers_of(marked[turn].marks, settings().code_length));
  }
  // While the round runs, the guess awaiting marks sits one row past the marked ones. The session
  // counts turns from 1 and the board from 0, hence the subtraction.
  if (!maker.over()) {
    draw_guess(maker.turn() - 1, maker.guess());
    if (entered) {
      draw_markers(maker.turn() - 1, markers_of(*entered, settings().code_length));
    }
  }
  WINDOW* input = window(window_names::input);
  terminal_.clear_window(input);
  draw_input_text(input, question);
  terminal_.refresh(input);
}

// Returns true when the round was played to its end and false when the player left, in which case
// end_maker_round is skipped and nothing is recorded.
bool Game::play_maker_round(MakerSession& maker) {
  maker.begin_round();
  panel_.clear(InfoPanel::Section::hint);
  panel_.clear(InfoPanel::Section::statistics);
  panel_.set(InfoPanel::Section::game_id, {"You made the code"});
  panel_.clear(InfoPanel::Section::help_hint);
  turn_.reset();
  end_.reset();
  std::string said;
  while (!maker.over()) {
    // Made anew for each turn but kept through the inner loop, so refused marks stay in place for
    // editing.
    MarkEntry entry(settings().code_length);
    for (;;) {
      draw_maker_board(maker, entry.marks(),
                       "Turn " + std::to_string(maker.turn()) + ": " + marks_words(entry.marks()) +
                           ". Enter takes; digits, r w, R W ");
      const MarkEntry::Step step = entry.take(read_key(window(window_names::input)));
      if (step.outcome == MarkEntry::Outcome::ended) {
        throw FatalError("the keyboard input has ended");
      }
      if (step.outcome == MarkEntry::Outcome::leave) {
        return false;
      }
      if (step.outcome != MarkEntry::Outcome::taken) {
        continue;
      }
      // Asked before mark(), so that refused marks never reach the session; an empty reason means
      // they may be taken.
      const std::string why = maker.refusal(entry.marks());
      if (!why.empty()) {
        show_in_panel(InfoPanel::Section::hint, wrap_text(why + ".", InfoPanel::width));
        continue;
      }
      const MakerSession::Step marked = maker.mark(entry.marks());
      if (marked.conflict.empty()) {
        show_in_panel(InfoPanel::Section::hint,
                      wrap_text(std::to_string(marked.fitting) + (marked.fitting == 1 ? " code fits" : " codes fit") +
                                    " every mark.",
                                InfoPanel::width));
        break;
      }
      show_in_panel(InfoPanel::Section::hint, wrap_text(conflict_sentence(marked.conflict) + ".", InfoPanel::width));
      // The choice is limited to the turns in the conflict, and the marks just entered stay on
      // show while the player decides.
      TurnChoice choice(marked.conflict);
      for (;;) {
        draw_maker_board(maker, entry.marks(),
                         "Wrong marks in turn " + std::to_string(choice.chosen()) + "? Left, right choose; Enter takes ");
        const TurnChoice::Step chosen = choice.take(read_key(window(window_names::input)));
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
      // After the correction the outer loop starts again with whatever turn and guess the session
      // now gives, or ends if the round is over.
      maker.correct(choice.chosen());
      show_in_panel(InfoPanel::Section::hint, {});
      break;
    }
  }
  end_maker_round(maker);
  return true;
}

void Game::end_maker_round(MakerSession& maker) {
  const int turns = static_cast<int>(maker.marked().size());
  std::vector<std::string> lines =
      wrap_text((maker.broken() ? "Broken in " : "Not broken in ") + std::to_string(turns) +
                    (turns == 1 ? " turn." : " turns."),
                InfoPanel::width);
  // An average of zero or less is left out; 4.5 would show as 4.50.
  if (maker.known_average() > 0) {
    char average[32];
    std::snprintf(average, sizeof average, "%.2f", maker.known_average());
    for (const std::string& line :
         wrap_text(std::string("The solver averages ") + average + " over every code.", InfoPanel::width)) {
      lines.push_back(line);
    }
  }
  show_in_panel(InfoPanel::Section::hint, lines);
  draw_maker_board(maker, std::nullopt, "Check the marks against your code? (y/[N]) ");
  std::optional<Code> code;
  if (answers_yes(read_key(window(window_names::input)), false)) {
    code = read_maker_code();
  }
  if (code) {
    // Each wrong mark shown where it was, and what the code gives there.
    draw_maker_board(maker, std::nullopt, "");
    std::vector<std::string> told;
    for (int turn : maker.wrong_marks(*code)) {
      // Turn numbers start at 1 and the list at 0: turn 3 is entry 2.
      const Clue& clue = maker.marked()[static_cast<std::size_t>(turn - 1)];
      const Marks right = score_packed(PackedCode::of(*code), PackedCode::of(clue.guess));
      flag_turn(turn - 1);
      told.push_back(std::to_string(turn) + ": " + std::to_string(right.exact) + " red, " +
                     std::to_string(right.colour_only) + " white");
    }
    if (told.empty()) {
      told = wrap_text("Every mark was right.", InfoPanel::width);
    } else {
      // The heading goes in front only now, since an empty list is what tells that no mark was
      // wrong.
      told.insert(told.begin(), {"Wrong marks (!!);", "the code gives:"});
    }
    // In place of the solver's figures: the room is the hint's.
    show_in_panel(InfoPanel::Section::hint, told);
  }
  // Without a typed code the round is still recorded, with an empty optional.
  maker.record(code);
}

// Gives the code once all its fields are typed, or nothing when the player leaves; save counts as
// leaving here.
std::optional<Code> Game::read_maker_code() {
  // The guess editor types the code, as it types a guess.
  Settings plain_settings = settings();
  // A code is no guess at anything, so no earlier turn may refuse it; the empty clue list serves
  // the same end.
  plain_settings.hard = false;
  turn_.emplace(plain_settings, std::vector<Clue>{});
  WINDOW* input = window(window_names::input);
  draw_input();
  for (;;) {
    place_input_cursor();
    const TurnFlow::Step step = turn_->take(read_key(input));
    if (step.outcome == TurnFlow::Outcome::ended) {
      throw FatalError("the keyboard input has ended");
    }
    if (step.outcome == TurnFlow::Outcome::taken || step.outcome == TurnFlow::Outcome::leave ||
        step.outcome == TurnFlow::Outcome::save) {
      // Copied out before the reset, because guess() refers to the editor inside turn_.
      const std::optional<Code> code =
          step.outcome == TurnFlow::Outcome::taken ? std::optional<Code>(turn_->guess()) : std::nullopt;
      turn_.reset();
      return code;
    }
    if (step.change != Change::nothing) {
      draw_input();
    }
  }
}
