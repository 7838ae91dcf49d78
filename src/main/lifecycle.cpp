#include "lifecycle.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <unistd.h>

#include "game.h"
#include "terminal.h"
#include "terminal_state.h"

void handle_interrupt(int /*signal_number*/) {
  // Curses is not safe here: it may be the code this signal interrupted.
  restore_terminal_modes();
  _exit(0);
}

void handle_termination(int signal_number) {
  restore_terminal_modes();
  std::signal(signal_number, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal_number);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

void restore_terminal() { Terminal::end(); }

namespace {

constexpr int termination_signals[] = {SIGTERM, SIGHUP, SIGQUIT};

// A signal ignored from the start (as under nohup) stays ignored.
void catch_unless_ignored(int signal_number, void (*handler)(int)) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  if (current.sa_handler != SIG_IGN) {
    std::signal(signal_number, handler);
  }
}

}  // namespace

int run_session(SecretCode code, int max_guesses) {
  // Curses mode starts inside the construction; a signal that arrives
  // before its handler is in place waits for it instead of leaving the
  // terminal in curses mode.
  const sigset_t ending = ending_signals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &ending, &previous);

  Game game(std::move(code), max_guesses);
  std::signal(SIGINT, handle_interrupt);
  for (int signal_number : termination_signals) {
    catch_unless_ignored(signal_number, handle_termination);
  }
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
