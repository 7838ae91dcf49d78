#include "terminal_state.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include "echo_off.h"

namespace {

struct SavedModes {
  int fd;
  bool saved;
  termios modes;
};

// The terminal the game is played on: standard input and output, or the
// controlling terminal where either of them is a file or a pipe.
int input_fd = STDIN_FILENO;
int output_fd = STDOUT_FILENO;

SavedModes shell_modes[] = {{STDIN_FILENO, false, {}}, {STDOUT_FILENO, false, {}}};
SavedModes program_modes[] = {{STDIN_FILENO, false, {}}, {STDOUT_FILENO, false, {}}};

struct Bytes {
  char data[512];
  std::size_t length;
};

Bytes leave_bytes{};
Bytes enter_bytes{};
Bytes* filling = nullptr;
volatile sig_atomic_t resumed = 0;
// Once curses mode has ended for good, the terminal is owed nothing more
// than the farewell.
volatile sig_atomic_t given_back = 0;
char farewell_text[1024] = "";
std::size_t farewell_length = 0;

const int ending[] = {
    SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGPIPE, SIGVTALRM,
    SIGPROF, SIGXCPU, SIGPOLL,   SIGSYS,  SIGTRAP, SIGABRT, SIGSTKFLT, SIGPWR,  SIGSEGV,
    SIGBUS,  SIGFPE,  SIGILL,
};

int put_byte(int byte) {
  if (filling->length < sizeof filling->data) {
    filling->data[filling->length++] = static_cast<char>(byte);
  }
  return byte;
}

// Through tputs, so that padding becomes what the terminal understands.
void append(const char* sequence) {
  if (sequence != nullptr) {
    tputs(sequence, 1, put_byte);
  }
}

void write_bytes(const Bytes& bytes) { write_all(output_fd, bytes.data, bytes.length); }

void add_farewell_text(const char* text, std::size_t length) {
  const std::size_t room = sizeof farewell_text - 1 - farewell_length;
  length = std::min(length, room);
  std::memcpy(farewell_text + farewell_length, text, length);
  farewell_length += length;
  farewell_text[farewell_length] = '\0';
}

void save(SavedModes (&entries)[2]) {
  entries[0].fd = input_fd;
  entries[1].fd = output_fd;
  for (SavedModes& entry : entries) {
    entry.saved = tcgetattr(entry.fd, &entry.modes) == 0;
  }
}

void apply(const SavedModes (&entries)[2]) {
  for (const SavedModes& entry : entries) {
    if (entry.saved) {
      tcsetattr(entry.fd, TCSANOW, &entry.modes);
    }
  }
}

}  // namespace

void use_terminal(int input, int output) {
  input_fd = input;
  output_fd = output;
}

int terminal_input() { return input_fd; }
int terminal_output() { return output_fd; }

bool write_all(int fd, const char* data, std::size_t length) {
  std::size_t written = 0;
  while (written < length) {
    const ssize_t n = write(fd, data + written, length - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

const char* terminfo_string(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

const int* ending_signal_list(std::size_t& count) {
  count = sizeof ending / sizeof ending[0];
  return ending;
}

sigset_t ending_signals() {
  // Built once: every handler's mask is this set, and the real-time range
  // is a library call per signal. Building it is async-signal-safe too.
  static sigset_t signals;
  static volatile sig_atomic_t built = 0;
  if (built == 0) {
    sigemptyset(&signals);
    for (int signal_number : ending) {
      sigaddset(&signals, signal_number);
    }
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
      sigaddset(&signals, signal_number);
    }
    sigaddset(&signals, SIGTSTP);
    sigaddset(&signals, SIGCONT);
    built = 1;
  }
  return signals;
}

void save_terminal_modes() { save(shell_modes); }
void save_program_modes() { save(program_modes); }

namespace {

volatile sig_atomic_t mouse_reports = 0;

// The terminal's own switch for the reports, as curses sends it, or the
// usual one of xterm.
void append_mouse_switch(bool on) {
  const char* extended = terminfo_string("XM");
  append(extended != nullptr ? tiparm(extended, on ? 1 : 0) : on ? "\033[?1000h" : "\033[?1000l");
}

}  // namespace

void set_mouse_reset(bool on) { mouse_reports = on ? 1 : 0; }

namespace {

volatile sig_atomic_t bracketed_paste = 0;

}  // namespace

void set_paste_reset(bool on) { bracketed_paste = on ? 1 : 0; }

void send_capability(const char* name) {
  Bytes bytes{};
  const sigset_t blocked = ending_signals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  filling = &bytes;
  append(terminfo_string(name));
  filling = nullptr;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  write_bytes(bytes);
}
bool paste_reset() { return bracketed_paste != 0; }

void prepare_terminal_reset() {
  // A handler must never see the strings half written.
  const sigset_t blocked = ending_signals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  leave_bytes.length = 0;
  filling = &leave_bytes;
  const char* move_to = terminfo_string("cup");
  if (move_to != nullptr) {
    append(tiparm(move_to, LINES - 1, 0));
  }
  append(terminfo_string("sgr0"));
  append(terminfo_string("op"));
  append(terminfo_string("cnorm"));
  append(terminfo_string("rmkx"));
  if (mouse_reports != 0) {
    append_mouse_switch(false);
  }
  if (bracketed_paste != 0) {
    append(terminfo_string("BD"));
  }
  append(terminfo_string("rmcup"));
  enter_bytes.length = 0;
  filling = &enter_bytes;
  append(terminfo_string("smcup"));
  append(terminfo_string("smkx"));
  if (mouse_reports != 0) {
    append_mouse_switch(true);
  }
  if (bracketed_paste != 0) {
    append(terminfo_string("BE"));
  }
  filling = nullptr;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void note_terminal_given_back() { given_back = 1; }

namespace {

// A stop that comes to a whole job reaches a wrapper shell in it too, which
// stops at once: the interactive shell then takes the terminal back while
// the game is still giving it back. With TOSTOP set, a write from the game
// after that stops it at SIGTTOU, as a change of modes does, instead of
// drawing over what the shell wrote. False when the shell has the terminal
// already: its modes and screen are its own then.
bool hold_while_leaving() {
  if (tcgetpgrp(output_fd) != getpgrp()) {
    return false;
  }
  termios modes{};
  if (tcgetattr(output_fd, &modes) == 0) {
    modes.c_lflag |= TOSTOP;
    tcsetattr(output_fd, TCSANOW, &modes);
  }
  return true;
}

}  // namespace

bool continued_while_leaving() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

void restore_terminal_modes(Leaving leaving, void (*meanwhile)()) {
  const bool for_good = leaving == Leaving::for_good;
  if (given_back != 0 || (!for_good && !hold_while_leaving())) {
    if (meanwhile != nullptr) {
      meanwhile();
    }
    if (given_back != 0) {
      // The line mode's hidden entry shows what is typed again.
      give_echo_back();
      if (for_good) {
        write_all(STDERR_FILENO, farewell_text, farewell_length);
      }
    }
    return;
  }
  write_bytes(leave_bytes);
  if (meanwhile != nullptr) {
    meanwhile();
  }
  // Until the terminal has read the reset, an interrupt key typed meanwhile
  // must not make the tty throw it away: the modes that allow that come
  // back only once it is drained, and a moment later, since a
  // pseudo-terminal cannot tell when the other side has read it.
  tcdrain(output_fd);
  const timespec moment{0, 50 * 1000 * 1000};
  nanosleep(&moment, nullptr);
  apply(shell_modes);
  if (for_good) {
    write_all(STDERR_FILENO, farewell_text, farewell_length);
  }
}

void restore_saved_modes() { apply(shell_modes); }

void add_to_farewell(const char* text) { add_farewell_text(text, std::strlen(text)); }

void set_farewell(const std::string& text) {
  const sigset_t blocked = ending_signals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  farewell_length = 0;
  add_farewell_text(text.data(), text.size());
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void resume_terminal_modes() {
  if (given_back != 0) {
    hide_echo_again();
    return;
  }
  apply(program_modes);
  write_bytes(enter_bytes);
  resumed = 1;
}

bool take_resumed() {
  if (resumed == 0) {
    return false;
  }
  resumed = 0;
  return true;
}
