/*
 * Moves one way, from verdict to question to answered. A key during the verdict and the end of the
 * pause share pause_over.
 */
#include "round_end_flow.h"

Change RoundEndFlow::take(Key key) {
  if (key == Key::repaint) {
    return Change::screen;
  }
  switch (mode_) {
    case Mode::verdict:
      return pause_over();
    case Mode::question:
      again_ = answers_yes(key, ByDefault::yes);
      mode_ = Mode::answered;
      return Change::nothing;
    case Mode::answered:
      break;
  }
  return Change::nothing;
}

Change RoundEndFlow::pause_over() {
  // A pause that runs out after a key has cut it short must not bring an answered question back.
  if (mode_ != Mode::verdict) {
    return Change::nothing;
  }
  mode_ = Mode::question;
  return Change::input;
}
