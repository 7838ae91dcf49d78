#include <string>
#include <vector>

#include "fatal_error.h"
#include "game.h"
#include "key.h"
#include "sentences.h"
#include "text_wrap.h"
#include "window_names.h"

namespace {

// Long enough to read the verdict. A key typed meanwhile ends the pause
// early, and only that: it never answers the prompt.
constexpr int verdict_pause_ms = 1500;

}  // namespace

bool Game::announce_result(bool won) {
  pause_on_verdict(won);
  return ask_play_again();
}

void Game::pause_on_verdict(bool won) {
  turn_.reset();
  end_.emplace(won);
  // Keys typed on past the last field were meant for the guess: they must
  // not cut short a verdict the player has not seen yet. Thrown away before
  // the verdict shows, never after: a key typed once it is seen counts.
  screen_.terminal().discard_typeahead();
  draw_input();
  WINDOW* input = screen_.window(window_names::input);
  int left = verdict_pause_ms;
  while (end_->mode() == RoundEndFlow::Mode::verdict) {
    // A repaint takes nothing from the time the verdict stays.
    const int code = screen_.terminal().pause(input, left);
    const Change change = code == keys::none ? end_->pause_over() : end_->take(Screen::key_of(code));
    // The question is drawn once the keys typed before it are gone.
    if (end_->mode() == RoundEndFlow::Mode::verdict) {
      show(change);
    }
  }
}

void Game::step_through_round() {
  const Round& past = round();
  const int turns = static_cast<int>(past.turns().size());
  int shown = turns;
  screen_.panel().set(InfoPanel::Section::game_id, session_.round_label());
  screen_.show_in_panel(InfoPanel::Section::help_hint, {});
  for (;;) {
    {
      const Terminal::Batch batch(screen_.terminal());
      erase_all_windows();
      draw_board();
      for (int turn = 0; turn < shown; ++turn) {
        screen_.draw_turn(TurnIndex(turn), past.turns()[static_cast<std::size_t>(turn)]);
      }
      draw_code(shown == turns);
      WINDOW* input = screen_.window(window_names::input);
      screen_.terminal().clear_window(input);
      // A count of the turns shown, not one turn's number: "Turn 0" is the
      // empty board.
      screen_.draw_input_text(input, "Turn " + std::to_string(shown) + " of " + std::to_string(turns) +
                                 ": left and right step, q leaves ");
      screen_.terminal().refresh(input);
    }
    const Key key = read_key(screen_.window(window_names::input));
    const char c = character_of(key);
    if (key == Key::ended || key == Key::enter || c == '\x1b' || c == 'q' || c == 'Q') {
      return;
    }
    if (key == Key::left && shown > 0) {
      --shown;
    } else if (key == Key::right && shown < turns) {
      ++shown;
    }
  }
}

bool Game::ask_to_resume(const std::string& offer) {
  // On an empty board of the setting: the offer in the panel, the
  // question where answers are typed.
  offer_question_ = sentences::resume;
  screen_.panel().set(InfoPanel::Section::hint, wrap_text(offer, InfoPanel::width));
  {
    const Terminal::Batch batch(screen_.terminal());
    erase_all_windows();
    draw_board();
    draw_input();
  }
  WINDOW* input = screen_.window(window_names::input);
  for (;;) {
    const Key key = read_key(input);
    if (key == Key::ended) {
      offer_question_.clear();
      throw FatalError("the keyboard input has ended");
    }
    if (key == Key::repaint) {
      show(Change::screen);
      continue;
    }
    // Only yes or no answers: a key meant for something else waits.
    const Answer answer = resume_answer(key);
    if (answer == Answer::none) {
      continue;
    }
    offer_question_.clear();
    screen_.panel().clear(InfoPanel::Section::hint);
    return answer == Answer::yes;
  }
}

void Game::tell(const std::string& notice) {
  // After those told since the last turn.
  std::vector<std::string> told = screen_.panel().lines(InfoPanel::Section::notice);
  told.push_back(sentences::notice(notice));
  screen_.show_in_panel(InfoPanel::Section::notice, told);
}

bool Game::ask_play_again() {
  // Asked on its own, the question follows no verdict.
  if (!end_) {
    end_.emplace(RoundEndFlow::question_only());
  }
  end_->pause_over();
  // The question takes any key as its answer, ? too: the invitation to the
  // help would mislead while it waits.
  screen_.show_in_panel(InfoPanel::Section::help_hint, {});
  // Only a key typed once the question shows can answer it.
  screen_.terminal().discard_typeahead();
  draw_input();
  WINDOW* input = screen_.window(window_names::input);
  while (end_->mode() == RoundEndFlow::Mode::question) {
    show(end_->take(read_key(input)));
  }
  return end_->again();
}
