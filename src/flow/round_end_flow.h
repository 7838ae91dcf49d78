#pragma once

#include "change.h"
#include "key.h"

// The end of a round: the verdict stays for a pause, which a key cuts short
// and is taken for nothing else; then the question whether to play again,
// which the first key answers.
class RoundEndFlow {
 public:
  enum class Mode { verdict, question, answered };

  explicit RoundEndFlow(bool won) : won_(won) {}
  // The question alone, after no verdict.
  static RoundEndFlow question_only() {
    RoundEndFlow flow(false);
    flow.pause_over();
    return flow;
  }

  Change take(Key key);
  // The verdict's time is up.
  Change pause_over();

  Mode mode() const { return mode_; }
  bool won() const { return won_; }
  // Once answered: another round is wanted.
  bool again() const { return again_; }

 private:
  bool won_;
  Mode mode_ = Mode::verdict;
  bool again_ = false;
};
