/*
 * Turns the state of the session into what the screen shows: many methods simply forward to
 * screen_, the rest choose what to draw. A key's Change goes to show(), which redraws the input
 * window, the help, or everything through repaint(). Both repaint() and draw_input() rebuild from
 * session_, turn_, end_ and offer_question_, so these must be up to date before either is called.
 */
#include "game.h"

#include <string>

#include "sentences.h"
#include "window_names.h"

Game::Game(Session& session, LookChoice look, Preferences preferences)
    : session_(session), screen_(session.settings(), look, preferences), help_(screen_) {
  setup_screen();
}

void Game::setup_screen() { screen_.setup(); }

WINDOW* Game::make_window(int height, int width, int top, int left) {
  return screen_.make_window(height, width, top, left);
}

void Game::erase_window(WINDOW* window) { screen_.erase_window(window); }

void Game::erase_all_windows() { screen_.erase_all_windows(); }

void Game::draw_board() { screen_.draw_board(); }

void Game::draw_code(bool reveal) { screen_.draw_code(reveal, session_.code()); }

void Game::draw_guess(int turn, Guess guess) { screen_.draw_guess(TurnIndex(turn), guess); }

void Game::draw_markers(int turn, MarkerList markers) { screen_.draw_markers(TurnIndex(turn), markers); }

void Game::repaint() {
  Terminal& terminal = screen_.terminal();
  const Terminal::Batch batch(terminal);
  // Asked before the erase, so that the answer describes the screen as it stood.
  const bool board = screen_.board_drawn();
  screen_.erase_all_windows();
  if (board) {
    screen_.draw_board();
    for (std::size_t turn = 0; turn < round().turns().size(); ++turn) {
      screen_.draw_turn(TurnIndex::at(turn), round().turns()[turn]);
    }
    if (round().over()) {
      draw_code(true);
    }
  }
  draw_input();
  // The help lies over the board, so it is drawn last; any earlier and the board's own drawing
  // would come after it.
  if (turn_ && turn_->mode() == TurnFlow::Mode::help) {
    help_.draw(settings());
  }
}

Key Game::read_key(WINDOW* window) { return screen_.read_key(window, turn_ ? &*turn_ : nullptr); }

void Game::show(Change change) {
  switch (change) {
    case Change::nothing:
      break;
    case Change::input:
      draw_input();
      break;
    case Change::help:
      help_.draw(settings());
      break;
    case Change::screen:
      repaint();
      break;
  }
}

// A turn in play comes before a waiting offer, and the offer before a round's end; with none of
// them the window stays blank.
void Game::draw_input() {
  Terminal& terminal = screen_.terminal();
  WINDOW* input = screen_.window(window_names::input);
  terminal.clear_window(input);
  // draw_input_text() remembers its text but draw_fields() sets none, so an earlier question is
  // dropped here first.
  screen_.clear_input_text();
  if (turn_) {
    switch (turn_->mode()) {
      case TurnFlow::Mode::typing:
      case TurnFlow::Mode::confirming:
      case TurnFlow::Mode::refused:
      case TurnFlow::Mode::help:
        screen_.draw_fields(*turn_, key_typed_ ? Screen::Invitation::none : Screen::Invitation::until_a_key);
        break;
      case TurnFlow::Mode::leaving:
        screen_.draw_input_text(input, sentences::leave_question(session_.round_savable()));
        break;
    }
  } else if (!offer_question_.empty()) {
    screen_.draw_input_text(input, offer_question_);
  } else if (end_) {
    screen_.draw_input_text(input, end_->mode() != RoundEndFlow::Mode::verdict ? sentences::play_again
                                   : end_->won()                               ? sentences::won
                                                                               : sentences::lost);
  }
  terminal.refresh(input);
}
