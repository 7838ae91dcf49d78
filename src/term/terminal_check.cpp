#include "terminal_check.h"
#include "translation.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include "fatal_error.h"
#include "visible_text.h"
#include "terminal_state.h"

namespace {

// A terminal type as a message may show it: visible and not too long.
std::string shown_name(const char* name) {
  const std::string_view text(name);
  return visible_text(text.substr(0, 40)) + (text.size() > 40 ? "..." : "");
}

}  // namespace

const char* refuse_unusable_terminal() {
  const int controlling = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (controlling < 0) {
    throw UnusableTerminal(tr("there is no controlling terminal"));
  }
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    close(controlling);
  } else {
    // Input from a file or output to a pipe, as for --share-only | xclip:
    // the screen and the keys are the controlling terminal's, as in any
    // interactive filter, and standard output keeps the results.
    use_terminal(controlling, controlling);
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw UnusableTerminal(tr("TERM is not set, so the terminal type is not known"));
  }
  return type;
}

void start_screen_or_refuse(const char* type) {
  // The library prints nothing of its own when the type is unknown. The
  // screen it starts from is made here, so that it stays in the library's
  // keeping when the type is refused, rather than lost.
  FILE* output = stdout;
  FILE* input = stdin;
  if (terminal_output() != STDOUT_FILENO) {
    output = fdopen(dup(terminal_output()), "w");
    input = fdopen(terminal_input(), "r");
    if (output == nullptr || input == nullptr) {
      throw UnusableTerminal(tr("the controlling terminal cannot be used"));
    }
  }
  if (newterm_sp(new_prescr(), type, output, input) == nullptr) {
    throw UnusableTerminal(fill(tr("the terminal type '{1}' is not known"), {shown_name(type)}));
  }
  if (terminfo_string("cup") == nullptr) {
    // What the screen holds for the terminal so far must never reach it,
    // and the modes it set come back without it.
    restore_saved_modes();
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, terminal_output() == STDOUT_FILENO ? STDOUT_FILENO : fileno(output));
    }
    throw UnusableTerminal(fill(tr("the terminal type '{1}' cannot move the cursor"), {shown_name(type)}));
  }
}
