#include "signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "abandoned_line.h"
#include "saved_sync.h"
#include "terminal.h"
#include "terminal_state.h"

namespace {

void install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // The first ending signal decides; the others wait behind it.
  action.sa_mask = ending_signals();
  sigaction(signal_number, &action, nullptr);
}

void unblock(int signal_number) {
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal_number);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

// The signals that still have their default action. Read before curses
// mode starts, since curses puts handlers of its own on some.
std::vector<int> signals_to_catch() {
  std::vector<int> result;
  std::size_t count = 0;
  const int* list = ending_signal_list(count);
  std::vector<int> candidates(list, list + count);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    candidates.push_back(signal_number);
  }
  candidates.push_back(SIGTSTP);
  for (int signal_number : candidates) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0) {
      result.push_back(signal_number);
    }
  }
  return result;
}

// The signals a pager shares with the game, and the first of them to come.
constexpr int pager_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
struct sigaction before_pager[std::size(pager_signals)];
volatile std::sig_atomic_t came_during_pager = 0;

void note_pager_signal(int signal_number) {
  if (came_during_pager == 0) {
    came_during_pager = signal_number;
  }
}

}  // namespace

PagerSignals::PagerSignals() {
  came_during_pager = 0;
  for (std::size_t i = 0; i < std::size(pager_signals); ++i) {
    sigaction(pager_signals[i], nullptr, &before_pager[i]);
    if (before_pager[i].sa_handler == SIG_IGN) {
      continue;
    }
    // Without SA_RESTART: a write blocked on a pager that waits for its
    // reader gives up, and the list stops there.
    struct sigaction action {};
    action.sa_handler = note_pager_signal;
    sigemptyset(&action.sa_mask);
    sigaction(pager_signals[i], &action, nullptr);
  }
}

PagerSignals::~PagerSignals() {
  for (std::size_t i = 0; i < std::size(pager_signals); ++i) {
    sigaction(pager_signals[i], &before_pager[i], nullptr);
  }
}

bool PagerSignals::any_came() const { return came_during_pager != 0; }

void PagerSignals::end_by_any_that_came() const {
  const int signal_number = came_during_pager;
  if (signal_number == 0) {
    return;
  }
  std::signal(signal_number, SIG_DFL);
  unblock(signal_number);
  raise(signal_number);
  _exit(128 + signal_number);
}

void handle_interrupt(int /*signal_number*/) {
  write_abandoned_line();
  sync_saved_round();
  // Curses is not safe here: it may be the code this signal interrupted.
  restore_terminal_modes();
  _exit(0);
}

void handle_termination(int signal_number) {
  write_abandoned_line();
  sync_saved_round();
  restore_terminal_modes();
  std::signal(signal_number, SIG_DFL);
  unblock(signal_number);
  raise(signal_number);
  _exit(128 + signal_number);
}

// Set once the handlers go in: a session leader stays one.
volatile std::sig_atomic_t leads_its_session = 0;

void handle_stop(int signal_number) {
  const int saved_errno = errno;
  // A session leader's process group is orphaned, and the kernel discards
  // its stop: giving the terminal back would only leave the game running
  // in the shell's modes, its hidden entries echoed.
  if (leads_its_session != 0) {
    errno = saved_errno;
    return;
  }
  // The farewell belongs to the end, not to every stop. A stopped game may
  // never be continued: its round goes to the disk, once the reset is sent,
  // before a shell that takes the terminal early could keep it from being
  // sent.
  restore_terminal_modes(Leaving::for_a_while, sync_saved_round);
  // Already stopped and continued while giving the terminal back: a second
  // stop now would be one that nobody continues.
  if (!continued_while_leaving()) {
    // Stopped by the signal itself, so that the shell reports it as usual.
    std::signal(signal_number, SIG_DFL);
    unblock(signal_number);
    raise(signal_number);
    // Continued: the continue handler takes the terminal again.
    install(signal_number, handle_stop);
    // Another orphaned group's stop is discarded as well: nothing stopped,
    // no continue will come, and the terminal is taken back at once.
    if (!continued_while_leaving()) {
      resume_terminal_modes();
    }
  }
  errno = saved_errno;
}

void handle_continue(int /*signal_number*/) {
  const int saved_errno = errno;
  resume_terminal_modes();
  errno = saved_errno;
}

void install_signal_handlers(const std::function<void()>& take_terminal) {
  // A signal that arrives before its handler is in place waits for it
  // instead of leaving the terminal in curses mode.
  const sigset_t blocked = ending_signals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  const std::vector<int> to_catch = signals_to_catch();
  std::signal(SIGXFSZ, SIG_IGN);
  // Curses takes a stop signal it finds at its default, and then ignores it
  // during every update of the screen: a Ctrl-Z typed meanwhile would be
  // lost. Found already taken, it is left alone. Blocked until curses mode
  // is on.
  const bool catch_stop = std::find(to_catch.begin(), to_catch.end(), SIGTSTP) != to_catch.end();
  leads_its_session = getsid(0) == getpid() ? 1 : 0;
  if (catch_stop) {
    install(SIGTSTP, handle_stop);
  }
  try {
    take_terminal();
  } catch (...) {
    if (catch_stop) {
      std::signal(SIGTSTP, SIG_DFL);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
  for (int signal_number : to_catch) {
    if (signal_number == SIGINT) {
      install(signal_number, handle_interrupt);
    } else if (signal_number != SIGTSTP) {
      install(signal_number, handle_termination);
    }
  }
  install(SIGCONT, handle_continue);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void restore_terminal() { Terminal::end(); }
