/*
 * Forks a child onto the slave side of a pseudo-terminal and parses what it draws with libvterm,
 * so that tests can read its screen as cells. launch() prepares the child's descriptors,
 * environment and signals. After that pump() does the reading, called from wait_for(), settle()
 * and wait_exit(): terminal output goes through feed() into the emulator, standard error and
 * reports are collected in strings, and reap() notes the exit. Between those calls nothing is
 * read, so cell(), text() and cursor() show the screen as of the last pump. Keys go the other way,
 * written to the master.
 */
#include "pty_terminal.h"

#include "terminfo_keys.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

namespace {

// Write end of the report pipe. launch() sets it in the forked child only, and a job forked from
// there inherits it; in the test process it stays -1.
int report_fd = -1;

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative time-out as a wait without end.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Carries on after a partial write or an interrupted one; any other failure drops the rest without
// telling the caller.
void write_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Needs a non-blocking descriptor, since it reads until nothing is left. End of file, an empty
// queue and an error all end it alike: the result says only whether bytes came.
bool drain(int fd, std::string& into) {
  bool any = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    return any;
  }
}

// Each byte after the first carries six bits. U+2500, for example, takes the three-byte branch and
// becomes E2 94 80.
void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The default flag is tested first because libvterm keeps it beside the colour's indexed or RGB
// type. RGB values start at 1000, clear of the palette's 0 to 255: red 1, green 2, blue 3 gives
// 67051.
int colour_index(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    return colour.indexed.idx;
  }
  // An RGB colour carries no index to compare with.
  return 1000 + colour.rgb.red * 65536 + colour.rgb.green * 256 + colour.rgb.blue;
}

// Takes the address of master_, not its value, so that after hang_up() it sees -1 and cannot write
// to a descriptor number used again for something else.
void on_output(const char* bytes, size_t length, void* user) {
  write_all(*static_cast<int*>(user), bytes, length);
}

int on_property(VTermProp property, VTermValue* value, void* user) {
  auto* flags = static_cast<TerminalProperties*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) {
    flags->cursor_visible = value->boolean != 0;
  } else if (property == VTERM_PROP_ALTSCREEN) {
    flags->alternate_screen = value->boolean != 0;
  }
  // Accepts the property: libvterm keeps a new value only when the callback agrees to it.
  return 1;
}

const std::map<std::string, std::string> capability_of_key = {
    {"left", "kcub1"},  {"right", "kcuf1"}, {"up", "kcuu1"},     {"down", "kcud1"},
    {"backspace", "kbs"}, {"delete", "kdch1"}, {"home", "khome"}, {"end", "kend"},
    {"insert", "kich1"}, {"pageup", "kpp"},  {"pagedown", "knp"}, {"keypad enter", "kent"},
    {"keypad 1", "kc1"},
};

}  // namespace

PtyTerminal::PtyTerminal(int rows, int columns, std::string term)
    : rows_(rows), columns_(columns), term_(std::move(term)) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // drain() reads until the master has nothing more, which on a blocking descriptor would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // Taken before any child can change them, as the reference for modes_before(). The slave stays
  // open in this process, so the modes can still be read after the child has ended.
  tcgetattr(slave_, &modes_before_);

  char folder[] = "/tmp/kolorwright-test-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  data_home_ = folder;

  vterm_ = vterm_new(rows, columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, on_output, &master_);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer, so the table must outlive every terminal; what differs between
  // terminals travels in &properties_.
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = on_property;
  vterm_screen_set_callbacks(screen_, &callbacks, &properties_);
  vterm_screen_enable_altscreen(screen_, 1);
  // Comes after the callbacks are set, so that the modes the reset establishes reach properties_
  // too.
  vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
  // Only a child not yet reaped is killed: once waited for, its pid may belong to another process.
  if (child_ > 0 && !exited_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  for (int fd : {master_, slave_, error_pipe_, report_pipe_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
  vterm_free(vterm_);
  // The overload with an error code does not throw for a file system error, which would be fatal
  // in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(data_home_, ignored);
}

void PtyTerminal::launch(const std::function<void()>& in_child, LaunchOptions options) {
  int error_fds[2];
  int report_fds[2];
  if (pipe(error_fds) != 0 || pipe(report_fds) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // A child that ends with exit() flushes the stdio buffers it inherited:
  // whatever the test process had not yet written would reach the terminal.
  std::fflush(nullptr);
  child_ = fork();
  if (child_ < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child_ == 0) {
    close(master_);
    close(error_fds[0]);
    close(report_fds[0]);
    // Starts a new session with the slave as its controlling terminal and as descriptors 0, 1 and
    // 2. The redirections of standard error and standard input must follow it, or it would
    // overwrite them.
    login_tty(slave_);
    dup2(error_fds[1], STDERR_FILENO);
    close(error_fds[1]);
    if (options.input_at_end) {
      const int null_fd = open("/dev/null", O_RDONLY);
      dup2(null_fd, STDIN_FILENO);
      close(null_fd);
    }
    report_fd = report_fds[1];
    setenv("TERM", term_.c_str(), 1);
    // Tests choose the look themselves, and never touch the real home.
    unsetenv("NO_COLOR");
    unsetenv("COLORFGBG");
    setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
    // Never the settings of whoever runs the tests.
    setenv("XDG_CONFIG_HOME", config_home().c_str(), 1);
    // Applied after the defaults above, so a test can replace the data home or set NO_COLOR. The
    // three variables unset below go after this and are removed even if a test names them: curses
    // would take LINES and COLUMNS over the size of the pty.
    for (const auto& variable : options.environment) {
      if (variable.second) {
        setenv(variable.first.c_str(), variable.second->c_str(), 1);
      } else {
        unsetenv(variable.first.c_str());
      }
    }
    unsetenv("LINES");
    unsetenv("COLUMNS");
    unsetenv("TERMINFO");
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // An ignored signal stays ignored through exec, so whatever the test runner was started with
    // would otherwise reach the program.
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, options.ignore_hangup ? SIG_IGN : SIG_DFL);
    if (options.job_control) {
      run_as_job(in_child, options.shell_takes_terminal);
    }
    in_child();
    // Reached only when in_child returns, as it does when execv() fails; 127 is what a shell gives
    // for a command it cannot find.
    _exit(127);
  }
  // With the parent's copies of the write ends closed, the pipes reach end of file once the
  // child's side is gone.
  close(error_fds[1]);
  close(report_fds[1]);
  error_pipe_ = error_fds[0];
  report_pipe_ = report_fds[0];
  fcntl(error_pipe_, F_SETFL, O_NONBLOCK);
  fcntl(report_pipe_, F_SETFL, O_NONBLOCK);
}

namespace {

// As an interactive shell does with a stopped job: the terminal comes
// back to the shell, which reads lines from it until "fg".
void take_terminal_until_fg(pid_t job) {
  // The shell is in the background while the job holds the terminal, and tcsetpgrp() from there
  // raises SIGTTOU, which would stop it.
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  const char stopped[] = "\r\n[1]+  Stopped\r\n$ ";
  write_all(STDOUT_FILENO, stopped, sizeof stopped - 1);
  std::string line;
  char byte = 0;
  // One byte at a time, so that keys typed after "fg" stay in the terminal for the job. Both line
  // ends count, because the job may have left the terminal without the translation of carriage
  // return to newline. End of input also resumes the job.
  while (read(STDIN_FILENO, &byte, 1) == 1) {
    if (byte != '\n' && byte != '\r') {
      line += byte;
    } else if (line == "fg") {
      break;
    } else {
      line.clear();
    }
  }
  // The terminal is handed over before SIGCONT: a job continued in the background could be stopped
  // again as soon as it touched the terminal. The negative pid reaches the whole group.
  tcsetpgrp(STDIN_FILENO, job);
  signal(SIGTTOU, SIG_DFL);
  kill(-job, SIGCONT);
}

}  // namespace

// Like a shell: the job gets a process group of its own in the foreground,
// and this process waits for it through stops and continues.
void PtyTerminal::run_as_job(const std::function<void()>& in_child, bool takes_terminal) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    in_child();
    _exit(127);
  }
  // Done in both processes, since either may run first after the fork; the group exists whichever
  // gets there.
  setpgid(job, job);
  const std::string pid_text = std::to_string(job);
  // The first line of the reports is the job's pid, which job() reads back; text from report()
  // comes in the same stream.
  write_all(report_fd, pid_text.data(), pid_text.size());
  write_all(report_fd, "\n", 1);
  int status = 0;
  while (waitpid(job, &status, WUNTRACED | WCONTINUED) == job) {
    if (WIFEXITED(status)) {
      _exit(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
      // The usual shell convention: a job killed by signal 11 makes this process exit with 139.
      // The test sees a normal exit, not a signal.
      _exit(128 + WTERMSIG(status));
    }
    if (WIFSTOPPED(status) && takes_terminal) {
      take_terminal_until_fg(job);
    }
  }
  _exit(127);
}

// Also stores the pid for settle(), which until then watches the shell, asleep in waitpid()
// whatever its job does. Call it before settling on a job.
pid_t PtyTerminal::job() {
  wait_for([this] { return reports_.find('\n') != std::string::npos; });
  job_ = static_cast<pid_t>(std::stol(reports_.substr(0, reports_.find('\n'))));
  return job_;
}

void PtyTerminal::start_command(const std::vector<std::string>& command, LaunchOptions options) {
  // The lambda may hold a reference to command because launch() forks before it returns. execv()
  // searches no PATH, so the first element must be a path, and it wants writable strings, hence
  // the copies.
  launch(
      [&command] {
        std::vector<std::string> copies = command;
        std::vector<char*> argv;
        for (std::string& argument : copies) {
          argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
      },
      options);
}

std::string PtyTerminal::program() { return KOLORWRIGHT_PROGRAM; }

void PtyTerminal::start_program(const std::vector<std::string>& arguments, LaunchOptions options) {
  std::vector<std::string> command = {program()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  start_command(command, options);
}

void PtyTerminal::start_child(const std::function<int()>& body, LaunchOptions options) {
  launch([&body] { std::exit(body()); }, options);
}

void PtyTerminal::report(const std::string& text) {
  write_all(report_fd, text.data(), text.size());
}

void PtyTerminal::type(const std::string& bytes) { write_all(master_, bytes.data(), bytes.size()); }

std::string PtyTerminal::key_bytes(const std::string& key) const {
  if (key == "enter") {
    // Enter sends a carriage return; the terminal's own input modes decide whether the child reads
    // a newline.
    return "\r";
  }
  if (key == "escape") {
    return "\x1b";
  }
  if (key == "tab") {
    return "\t";
  }
  std::string capability;
  if (auto found = capability_of_key.find(key); found != capability_of_key.end()) {
    capability = found->second;
  } else if (key.size() >= 2 && key[0] == 'f' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    // Terminfo names function keys by number: "f10" becomes "kf10". A lone "f" fails the test
    // above and is typed as a letter.
    capability = "k" + key;
  } else {
    // A misspelt key name ends up here too and is typed letter by letter.
    return key;
  }
  const std::string result = terminfo_string(term_, capability);
  if (result.empty()) {
    // Fails at once where an empty string would type nothing and leave the test waiting for its
    // effect.
    throw std::runtime_error(term_ + " has no " + capability);
  }
  return result;
}

void PtyTerminal::press(const std::string& key) { type(key_bytes(key)); }

void PtyTerminal::press_as_terminal(const std::string& key) {
  static const std::map<std::string, VTermKey> arrows = {
      {"left", VTERM_KEY_LEFT}, {"right", VTERM_KEY_RIGHT}, {"up", VTERM_KEY_UP}, {"down", VTERM_KEY_DOWN}};
  // The emulator writes the bytes through its output callback, to the child.
  vterm_keyboard_key(vterm_, arrows.at(key), VTERM_MOD_NONE);
}

namespace {

void on_captured_output(const char* bytes, size_t length, void* user) {
  static_cast<std::string*>(user)->append(bytes, length);
}

}  // namespace

std::string PtyTerminal::arrow_bytes(const std::string& key) const {
  static const std::map<std::string, VTermKey> arrows = {
      {"left", VTERM_KEY_LEFT}, {"right", VTERM_KEY_RIGHT}, {"up", VTERM_KEY_UP}, {"down", VTERM_KEY_DOWN}};
  std::string bytes;
  // Diverts the emulator's output into a local string for one key, then points it back at the
  // master before that string goes away. For "left" this gives ESC [ D in the normal cursor-key
  // mode and ESC O D in the application mode.
  vterm_output_set_callback(vterm_, on_captured_output, &bytes);
  vterm_keyboard_key(vterm_, arrows.at(key), VTERM_MOD_NONE);
  vterm_output_set_callback(vterm_, on_output, const_cast<int*>(&master_));
  return bytes;
}

void PtyTerminal::scribble(const std::string& bytes) { feed(bytes); }

bool PtyTerminal::pump(int wait_ms) {
  // poll() skips negative descriptors, so this also works before launch() and after hang_up().
  pollfd fds[3] = {{master_, POLLIN, 0}, {error_pipe_, POLLIN, 0}, {report_pipe_, POLLIN, 0}};
  const int ready = poll(fds, 3, wait_ms);
  bool any = false;
  if (ready > 0) {
    std::string bytes;
    if (drain(master_, bytes)) {
      // Timed before the bytes are parsed, so the emulator's work does not count in
      // last_output_time().
      last_output_ = Clock::now();
      bytes_received_ += bytes.size();
      output_ += bytes;
      if (parsing_) {
        feed(bytes);
      } else {
        unparsed_ += bytes;
      }
      any = true;
    }
    if (error_pipe_ >= 0) {
      // drain() stands on the left of the || so that it runs even when the terminal already had
      // output.
      any = drain(error_pipe_, error_output_) || any;
    }
    if (report_pipe_ >= 0) {
      any = drain(report_pipe_, reports_) || any;
    }
  }
  // Done even when nothing was ready, so that a silent exit is noticed.
  reap();
  return any;
}

// libvterm 0.1.4 leaves a pending wrap after a repeat (CSI n b) that stops
// on the last column without writing it, so the next character would wrap
// where a real terminal writes it in place. A move to where the cursor
// already stands clears that state.
void PtyTerminal::feed(const std::string& bytes) {
  // held_ is the unfinished escape sequence from the last read. If that ended in ESC [ 1 and this
  // one begins with "0b", the two join into ESC [ 10 b and the repeat is recognised.
  std::string data = held_ + bytes;
  held_.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '\x1b') {
      continue;
    }
    // Looks only past ESC, an optional "[" and digits, enough to spot a repeat; other sequences
    // stay in the run of bytes passed on unchanged.
    std::size_t j = i + 1;
    if (j < data.size() && data[j] == '[') {
      ++j;
      while (j < data.size() && std::isdigit(static_cast<unsigned char>(data[j]))) {
        ++j;
      }
    }
    if (j >= data.size()) {
      // The sequence goes on in the next read.
      vterm_input_write(vterm_, data.data() + start, i - start);
      held_ = data.substr(i);
      return;
    }
    if (data[i + 1] == '[' && data[j] == 'b') {
      // Written up to and including the "b", so that the position asked for next is the one after
      // the repeat.
      vterm_input_write(vterm_, data.data() + start, j + 1 - start);
      start = j + 1;
      VTermPos position{};
      vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
      // The emulator counts from 0 and the sequence from 1: on 80 columns, row 4 and column 79
      // give ESC [ 5 ; 80 H.
      if (position.col == columns_ - 1) {
        const std::string move =
            "\x1b[" + std::to_string(position.row + 1) + ";" + std::to_string(position.col + 1) + "H";
        vterm_input_write(vterm_, move.data(), move.size());
      }
    }
  }
  vterm_input_write(vterm_, data.data() + start, data.size() - start);
}

void PtyTerminal::reap() {
  if (child_ > 0 && !exited_) {
    int status = 0;
    rusage usage{};
    // wait4() also gives the CPU use, which includes descendants the child itself waited for, such
    // as the job under job control. User and system time are summed: 1.2 s and 0.9 s give 2.1.
    if (wait4(child_, &status, WNOHANG, &usage) == child_) {
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        exited_ = true;
        status_ = status;
        cpu_seconds_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      }
    }
  }
}

bool PtyTerminal::wait_for(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // The condition is tested before the first read and again after the last, so one that already
  // holds returns at once.
  while (!condition()) {
    if (Clock::now() >= deadline) {
      return false;
    }
    // Short slices, since an exit need not wake poll() by itself.
    pump(std::min(10, remaining_ms(deadline)));
  }
  return true;
}

bool PtyTerminal::wait_for_text(int row, int column, const std::string& expected, int timeout_ms) {
  // Counts bytes, while text() counts cells, so the expected text should be plain ASCII.
  const int width = static_cast<int>(expected.size());
  return wait_for([&] { return text(row, column, width) == expected; }, timeout_ms);
}

bool PtyTerminal::wait_for_report(const std::string& expected, int timeout_ms) {
  // Only the end of the reports is compared: a later report arriving in the same read hides the
  // expected one.
  return wait_for(
      [&] {
        return reports_.size() >= expected.size() &&
               reports_.compare(reports_.size() - expected.size(), expected.size(), expected) == 0;
      },
      timeout_ms);
}

bool process_state_is(pid_t pid, const char* states) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name stands in parentheses and may itself hold spaces or parentheses, so the last
  // ")" is the one to trust; the state letter is two characters on. An unreadable file gives
  // false.
  const auto close_paren = content.rfind(')');
  return close_paren != std::string::npos && close_paren + 2 < content.size() &&
         std::strchr(states, content[close_paren + 2]) != nullptr;
}

bool blocked_writing(pid_t pid) {
  std::ifstream calls("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  // For a process on the CPU the file holds the word "running" instead of a number, so the
  // extraction fails and the answer is false.
  return calls >> number && number == SYS_write && process_state_is(pid, "S");
}

namespace {

// A stopped process counts as asleep too, so that settle() can finish on a suspended job.
bool sleeping(pid_t pid) { return process_state_is(pid, "ST"); }

}  // namespace

void PtyTerminal::settle(int quiet_ms, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  auto quiet_since = Clock::now();
  // Each output, unread key or moment of work restarts the quiet period, so the child must be idle
  // for the whole of quiet_ms. Running out of time returns just the same, with no sign to the
  // caller.
  while (Clock::now() < deadline) {
    if (pump(5)) {
      quiet_since = Clock::now();
      continue;
    }
    // Typed bytes the child has not read yet mean it is not done.
    int unread = 0;
    if (slave_ >= 0 && ioctl(slave_, TIOCINQ, &unread) != 0) {
      unread = 0;
    }
    const bool idle = exited_ || (unread == 0 && sleeping(job_ > 0 ? job_ : child_));
    if (!idle) {
      quiet_since = Clock::now();
    } else if (Clock::now() - quiet_since >= std::chrono::milliseconds(quiet_ms)) {
      return;
    }
  }
}

Cell PtyTerminal::cell(int row, int column) const {
  VTermScreenCell raw{};
  VTermPos position{row, column};
  vterm_screen_get_cell(screen_, position, &raw);
  Cell result;
  // A cell can hold a base character and combining ones, ended by a zero.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
    append_utf8(result.text, raw.chars[i]);
  }
  if (result.text.empty()) {
    result.text = " ";
  }
  result.bold = raw.attrs.bold != 0;
  result.reverse = raw.attrs.reverse != 0;
  result.underline = raw.attrs.underline != 0;
  result.foreground = colour_index(raw.fg, true);
  result.background = colour_index(raw.bg, false);
  return result;
}

std::string PtyTerminal::text(int row, int column, int width) const {
  std::string result;
  // Stops at the right edge, so the result may cover fewer cells than asked for.
  for (int c = column; c < column + width && c < columns_; ++c) {
    result += cell(row, c).text;
  }
  return result;
}

std::string PtyTerminal::row_text(int row) const { return text(row, 0, columns_); }

std::string PtyTerminal::screen_text() const {
  std::string result;
  for (int row = 0; row < rows_; ++row) {
    result += row_text(row) + "\n";
  }
  return result;
}

Cursor PtyTerminal::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return Cursor{position.row, position.col, properties_.cursor_visible};
}

int PtyTerminal::wait_exit(int timeout_ms) {
  // pump() reads before it reaps, so bytes written between the two are still waiting when exited_
  // turns true; the loop below collects them.
  if (!wait_for([this] { return exited_; }, timeout_ms)) {
    return -1;
  }
  // Whatever the child wrote last.
  while (pump(0)) {
  }
  return status_;
}

bool PtyTerminal::running() {
  reap();
  return child_ > 0 && !exited_;
}

void PtyTerminal::set_parsing(bool on) {
  // While parsing is off the screen stands still, and waiting for text on it can only time out.
  parsing_ = on;
  if (on && !unparsed_.empty()) {
    feed(unparsed_);
    unparsed_.clear();
  }
}

void PtyTerminal::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // Output not yet pumped is parsed at the new size, so settle first when the old screen matters.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel tells the terminal's foreground process group of a changed size with SIGWINCH.
  ioctl(master_, TIOCSWINSZ, &size);
}

// Closing the master hangs up the terminal for the child. The -1 values keep the destructor from
// closing the numbers again and make pump() and settle() pass over them; modes_now() needs the
// slave, so read the modes before this.
void PtyTerminal::hang_up() {
  close(slave_);
  slave_ = -1;
  close(master_);
  master_ = -1;
}

termios PtyTerminal::modes_now() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

bool same_modes(const termios& a, const termios& b) {
  // Compared by field, because the bytes of the whole struct may include padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}
