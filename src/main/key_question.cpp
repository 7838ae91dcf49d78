/*
 * Puts a question on standard error and turns a single key into yes or no.
 */
#include "key_question.h"

#include <cstdio>
#include <optional>

#include "key_at_a_time.h"
#include "signals.h"

bool answered_yes(const std::string& question) {
  std::optional<char> key;
  {
    // Filled by the callback below, and destroyed at the block's end, before the answer is echoed.
    std::optional<KeyAtATime> keys;
    install_signal_handlers([&] { keys.emplace(); });
    std::fputs(question.c_str(), stderr);
    std::fflush(stderr);
    key = keys->read();
  }
  // No key read counts as no.
  const bool yes = key && (*key == 'y' || *key == 'Y');
  std::fputs(yes ? "y\n" : "n\n", stderr);
  return yes;
}
