/*
 * Rethrows the uncaught exception to read its text, adds that to the farewell, restores the
 * terminal and aborts.
 */
#include <csignal>
#include <cstdlib>
#include <exception>

#include "signals.h"
#include "translation.h"
#include "terminal_state.h"

void handle_unexpected_error() {
  static bool entered = false;
  if (!entered) {
    // Set first, so a terminate raised by the steps below goes straight to the abort.
    entered = true;
    const char* what = nullptr;
    // A bare throw with no exception in flight would itself call std::terminate.
    if (std::current_exception() != nullptr) {
      try {
        throw;
      } catch (const std::exception& error) {
        what = error.what();
      } catch (...) {
      }
    }
    add_to_farewell(tr("kolorwright: ended by an unexpected error"));
    if (what != nullptr && *what != '\0') {
      add_to_farewell(": ");
      add_to_farewell(what);
    }
    add_to_farewell("\n");
    restore_terminal_modes();
  }
  // Ended as an abort always is, with no second restore on the way.
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}
