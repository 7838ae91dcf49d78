#pragma once

#include <sys/types.h>

// Holds a child's every flush of its terminal input (tcflush) until the
// test lets it go on, through a seccomp listener: the test can then act at
// the very moment the child throws typeahead away, as a slow machine might
// have it, with nothing in the program changed.
class HeldFlushes {
 public:
  // In the child, before the flushes to hold: the listener's descriptor,
  // for the child to report, or -1 where the kernel will not have it.
  static int hold_in_child();

  // In the test: takes the listener from the child by its number there.
  HeldFlushes(pid_t child, int child_listener);
  ~HeldFlushes();
  HeldFlushes(const HeldFlushes&) = delete;
  HeldFlushes& operator=(const HeldFlushes&) = delete;

  bool ready() const { return listener_ >= 0; }
  // Until the child is held in a flush; false on time-out.
  bool wait(int timeout_ms);
  // The held flush goes on as it would have.
  void release();

 private:
  int listener_ = -1;
  bool holding_ = false;
  unsigned long long id_ = 0;
};
