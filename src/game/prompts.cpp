#include "game.h"
#include "window_names.h"

namespace {

// Long enough to read the verdict. A key typed meanwhile ends the pause
// early, and only that: it never answers the prompt.
constexpr int verdict_pause_ms = 1500;

}  // namespace

bool Game::announce_result(bool won) {
  turn_.reset();
  end_.emplace(won);
  draw_input();
  // Keys typed on past the last field were meant for the guess: they must
  // not cut short a verdict the player has not seen yet.
  terminal_.discard_typeahead();
  WINDOW* input = window(window_names::input);
  int left = verdict_pause_ms;
  while (end_->mode() == RoundEndFlow::Mode::verdict) {
    // A repaint takes nothing from the time the verdict stays.
    const int code = terminal_.pause(input, left);
    const Change change = code == keys::none ? end_->pause_over() : end_->take(key_of(code));
    // The question is drawn once the keys typed before it are gone.
    if (end_->mode() == RoundEndFlow::Mode::verdict) {
      show(change);
    }
  }
  return ask_play_again();
}

bool Game::ask_play_again() {
  // Asked on its own, the question follows no verdict.
  if (!end_) {
    end_.emplace(false);
  }
  end_->pause_over();
  // The question takes any key as its answer, ? too: the invitation to the
  // help would mislead while it waits.
  show_in_panel(InfoPanel::Section::help_hint, {});
  // Only a key typed once the question shows can answer it.
  terminal_.discard_typeahead();
  draw_input();
  WINDOW* input = window(window_names::input);
  while (end_->mode() == RoundEndFlow::Mode::question) {
    show(end_->take(read_key(input)));
  }
  return end_->again();
}
