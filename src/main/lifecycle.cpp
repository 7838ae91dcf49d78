#include "lifecycle.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <curses.h>
#include <unistd.h>

#include "game.h"
#include "terminal_state.h"

void handle_interrupt(int /*signal_number*/) {
  // Curses is not safe here: it may be the code this signal interrupted.
  restore_terminal_modes();
  _exit(0);
}

void restore_terminal() { endwin(); }

int run_session(SecretCode code, int max_guesses) {
  // Curses mode starts inside the construction; an interrupt that arrives
  // before the handler is in place waits for it instead of leaving the
  // terminal in curses mode.
  sigset_t interrupt;
  sigset_t previous;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &previous);

  Game game(std::move(code), max_guesses);
  std::signal(SIGINT, handle_interrupt);
  sigprocmask(SIG_SETMASK, &previous, nullptr);

  if (std::atexit(restore_terminal) != 0) {
    std::fputs("atexit registration failed\n", stderr);
    std::fflush(stderr);
    return 1;
  }
  bool again = true;
  while (again) {
    again = game.announce_result(game.play_round());
  }
  return 0;
}
