#include "analysis.h"
#include "fatal_error.h"
#include "game.h"
#include "window_names.h"

Guess Game::read_guess() {
  turn_.emplace(settings(), clues_of(round()), screen_.preferences().confirm,
                session_.lesson_round() ? TurnFlow::Saving::not_offered : TurnFlow::Saving::offered);
  WINDOW* input = screen_.window(window_names::input);
  screen_.terminal().keypad_on(input);
  for (;;) {
    // Where the state has it, whatever was drawn elsewhere since.
    screen_.place_input_cursor(*turn_);
    const Key key = read_key(turn_->mode() == TurnFlow::Mode::help ? help_.window() : input);
    if (key != Key::repaint && !key_typed_) {
      key_typed_ = true;
      // The invitation on the border goes with the first key.
      screen_.terminal().clear_window(input);
    }
    if (key != Key::repaint && offering_lesson_) {
      // The offer goes with the first key too; any other plays as ever.
      offering_lesson_ = false;
      screen_.offer_lesson(false);
      // A new player types the offer's L as l as often as not.
      if (key == character_key('L') || key == character_key('l')) {
        lesson_wanted_ = true;
        return turn_->guess();
      }
    }
    const TurnFlow::Step step = turn_->take(key);
    show(step.change);
    switch (step.outcome) {
      case TurnFlow::Outcome::none:
        break;
      case TurnFlow::Outcome::hint:
        show_hint();
        break;
      case TurnFlow::Outcome::list:
        show_possible();
        break;
      case TurnFlow::Outcome::note:
        screen_.show_note(step.noted);
        break;
      case TurnFlow::Outcome::ended:
        throw FatalError("the keyboard input has ended");
      case TurnFlow::Outcome::save:
        saving_ = true;
        leaving_ = true;
        return turn_->guess();
      case TurnFlow::Outcome::leave:
        leaving_ = true;
        return turn_->guess();
      case TurnFlow::Outcome::taken: {
        Guess guess = turn_->guess();
        turn_.reset();
        // Staged only: the turn's rows go out with it.
        screen_.terminal().clear_window(input);
        screen_.terminal().stage(input);
        return guess;
      }
    }
  }
}

void Game::offer_lesson() {
  offering_lesson_ = true;
  screen_.offer_lesson(true);
}
