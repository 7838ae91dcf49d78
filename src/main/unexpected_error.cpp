#include <csignal>
#include <cstdlib>
#include <exception>

#include "terminal_state.h"

// An exception that nobody caught ends the game with the terminal given back
// and a line saying why. Defined under the name of the C++ runtime's default
// handler, so that the runtime's own, and the demangler it brings with it,
// stay out of the program.
namespace __gnu_cxx {

void __verbose_terminate_handler() {
  static bool entered = false;
  if (!entered) {
    entered = true;
    const char* what = nullptr;
    if (std::current_exception() != nullptr) {
      try {
        throw;
      } catch (const std::exception& error) {
        what = error.what();
      } catch (...) {
      }
    }
    add_to_farewell("kolorwright: ended by an unexpected error");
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

}  // namespace __gnu_cxx
