#include "lifecycle.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "abandoned_line.h"
#include "game.h"
#include "round_log.h"
#include "session_record.h"
#include "fatal_error.h"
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

// The signals that still have their default action: one ignored from the
// start (as under nohup) stays ignored. Read before curses mode starts,
// since curses puts handlers of its own on some.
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

// Plays rounds until the player declines another or leaves; each finished
// round is recorded and kept for the end.
void play_rounds(Game& game, RoundLog& log, const Settings& settings, const SessionOptions& session,
                 std::vector<Round>& played) {
  if (!session.daily_date.empty()) {
    game.set_round_label(session.daily_practice
                             ? std::vector<std::string>{"Daily " + session.daily_date, "practice"}
                             : std::vector<std::string>{"Daily " + session.daily_date});
  }
  // Written as the round ends, before its code is revealed, so that no
  // round is seen and not recorded, and leaving at the question loses
  // nothing; the statistics then show what the log holds.
  bool replay = false;
  game.set_before_reveal([&](const Round& round) {
    const Recorded recorded = record_round(log, round, played.size(), session, settings);
    replay = recorded.replay;
    if (!recorded.written) {
      game.show_unrecorded();
    } else if (replay) {
      game.show_replay();
    } else {
      game.show_statistics(recorded.figures, recorded.practice);
    }
    set_farewell(farewell_of(log));
  });
  // A round left once a guess is taken counts as played and not won, by q
  // or by a signal that ends the game.
  game.set_after_turn([&](const Round& round) { prepare_if_left(log, round, played.size(), session, settings); });
  bool again = true;
  while (again) {
    const bool won = game.play_round();
    if (game.leaving()) {
      record_left(log, game.round(), played, session, settings);
      break;
    }
    played.push_back(game.round());
    if (replay) {
      played.back().mark_replay();
    }
    game.set_round_label({});
    again = game.announce_result(won);
  }
}

// After curses mode, so that the lines stay readable: what the log could
// not do, then the error that ended the game, if any.
void say_last_words(const RoundLog& log, const std::string& error) {
  const std::string last_words = farewell_of(log) + (error.empty() ? "" : "kolorwright: " + error + "\n");
  set_farewell("");
  std::fputs(last_words.c_str(), stderr);
  std::fflush(stderr);
}

// Where the screen cannot be had, the game can still be played.
constexpr const char* plain_hint = " (--plain plays line by line, without a screen)";

}  // namespace

std::string local_date(std::time_t time) {
  std::tm parts{};
  char text[16] = "";
  if (localtime_r(&time, &parts) != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  }
  return text;
}

std::string farewell_of(const RoundLog& log) {
  std::string text;
  if (log.owes_only_line_end()) {
    text += "kolorwright: the last round was written without its line end (" + log.problem() +
            "); it counts once the log is written to again\n";
  } else if (log.pending() > 0) {
    text += "kolorwright: the rounds of this session were not recorded: " + log.problem() + "\n";
  } else if (!log.read_problem().empty()) {
    text += "kolorwright: " + log.read_problem() + "\n";
  }
  if (log.skipped_lines() > 0) {
    text += "kolorwright: " + std::to_string(log.skipped_lines()) + " damaged line" +
            (log.skipped_lines() == 1 ? " was" : "s were") + " skipped in " + log.shown_path() + "\n";
  }
  return text;
}

void handle_interrupt(int /*signal_number*/) {
  write_abandoned_line();
  // Curses is not safe here: it may be the code this signal interrupted.
  restore_terminal_modes();
  _exit(0);
}

void handle_termination(int signal_number) {
  write_abandoned_line();
  restore_terminal_modes();
  std::signal(signal_number, SIG_DFL);
  unblock(signal_number);
  raise(signal_number);
  _exit(128 + signal_number);
}

void handle_stop(int signal_number) {
  const int saved_errno = errno;
  restore_terminal_modes();
  // Stopped by the signal itself, so that the shell reports it as usual.
  std::signal(signal_number, SIG_DFL);
  unblock(signal_number);
  raise(signal_number);
  // Continued: the continue handler takes the terminal again.
  install(signal_number, handle_stop);
  errno = saved_errno;
}

void handle_continue(int /*signal_number*/) {
  const int saved_errno = errno;
  resume_terminal_modes();
  errno = saved_errno;
}

void restore_terminal() { Terminal::end(); }

int run_session(RoundLog& log, SecretCode code, Settings settings, LookChoice look, SessionOptions session) {
  std::vector<Round> played;
  std::optional<Game> game;
  try {
    // Curses mode starts inside the construction; a signal that arrives
    // before its handler is in place waits for it instead of leaving the
    // terminal in curses mode.
    const sigset_t blocked = ending_signals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    const std::vector<int> to_catch = signals_to_catch();
    // A file-size limit shows as a failed write, which is handled.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
      game.emplace(std::move(code), settings, look, session.preferences);
    } catch (...) {
      sigprocmask(SIG_SETMASK, &previous, nullptr);
      throw;
    }
    for (int signal_number : to_catch) {
      if (signal_number == SIGINT) {
        install(signal_number, handle_interrupt);
      } else if (signal_number == SIGTSTP) {
        install(signal_number, handle_stop);
      } else {
        install(signal_number, handle_termination);
      }
    }
    install(SIGCONT, handle_continue);
    sigprocmask(SIG_SETMASK, &previous, nullptr);

    if (std::atexit(restore_terminal) != 0) {
      Terminal::end();
      std::fputs("atexit registration failed\n", stderr);
      std::fflush(stderr);
      return 1;
    }
    play_rounds(*game, log, settings, session, played);
  } catch (const FatalError& error) {
    // The terminal first, then the rounds still waiting, then why.
    Terminal::end();
    log.flush();
    const bool unusable = dynamic_cast<const UnusableTerminal*>(&error) != nullptr;
    say_last_words(log, std::string(error.what()) + (unusable ? plain_hint : ""));
    return 1;
  }
  log.flush();
  Terminal::end();
  say_last_words(log, "");
  // Only a game ended on purpose gets here: an interrupt prints nothing.
  print_results(played, session, game->solver(), game->unicode());
  return 0;
}
