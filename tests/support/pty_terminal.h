#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>
#include <termios.h>

struct VTerm;
struct VTermScreen;

// One screen cell as the terminal emulator holds it.
struct Cell {
  std::string text;  // UTF-8; " " for an empty cell
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  int foreground = -1;  // palette index, or -1 for the default colour
  int background = -1;
};

// Modes the emulator reports as the program switches them.
struct TerminalProperties {
  bool cursor_visible = true;
  bool alternate_screen = false;
};

struct Cursor {
  int row = 0;
  int column = 0;
  bool visible = true;
};

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct LaunchOptions {
  bool input_at_end = false;   // standard input from /dev/null instead of the pty
  bool ignore_hangup = false;  // started with SIGHUP ignored, as under nohup
  // Started as a job of a small shell: in a process group of its own that
  // holds the terminal and can be stopped. pid() is then the job's.
  bool job_control = false;
  // Set in the child's environment, an empty value too; no value unsets
  // the variable.
  Environment environment = {};
  // With job control, the shell acts as an interactive one: when the job
  // stops it takes the terminal back and writes "[1]+  Stopped", and when
  // "fg" and Enter are typed it hands the terminal to the job again and
  // continues it.
  bool shell_takes_terminal = false;
};

// A pseudo-terminal with a child process on its slave side and a terminal
// emulator on its master side: what the child draws is read back cell by
// cell, and keys are typed as the terminal named by TERM sends them.
class PtyTerminal {
 public:
  explicit PtyTerminal(int rows = 24, int columns = 80, std::string term = "xterm-256color");
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // The game's executable.
  static std::string program();
  // Runs the game's executable with these arguments.
  void start_program(const std::vector<std::string>& arguments, LaunchOptions options = {});
  // Runs any command, the first argument naming the program.
  void start_command(const std::vector<std::string>& command, LaunchOptions options = {});
  // Runs body in a forked child; its result is the child's exit status, left
  // through exit() so that handlers registered with atexit run. The child can
  // send text back with report().
  void start_child(const std::function<int()>& body, LaunchOptions options = {});
  static void report(const std::string& text);

  // Bytes as the terminal sends them.
  void type(const std::string& bytes);
  // A key by name ("left", "right", "up", "down", "backspace", "delete",
  // "enter", "escape", "tab", "home", "end", "insert", "pageup", "pagedown",
  // "f1" to "f12"), taken from the terminal description of TERM; any other
  // name is typed as it stands.
  void press(const std::string& key);
  // An arrow key ("left", "right", "up", "down") as the emulator itself
  // sends it, in the cursor-key mode the program last set.
  void press_as_terminal(const std::string& key);
  // What the emulator would send for that arrow in its current cursor-key
  // mode, sent nowhere.
  std::string arrow_bytes(const std::string& key) const;
  // Bytes shown by the emulator as if another program had written them,
  // so that a repaint can be seen to put the screen right.
  void scribble(const std::string& bytes);
  std::string key_bytes(const std::string& key) const;

  // Reads output until the condition holds; false on time-out.
  bool wait_for(const std::function<bool()>& condition, int timeout_ms = 5000);
  bool wait_for_text(int row, int column, const std::string& text, int timeout_ms = 5000);
  // Until the child's reports end with this text.
  bool wait_for_report(const std::string& text, int timeout_ms = 5000);
  // Until the child sleeps with no output for quiet_ms (or has exited).
  void settle(int quiet_ms = 80, int timeout_ms = 5000);

  Cell cell(int row, int column) const;
  std::string text(int row, int column, int width) const;
  std::string row_text(int row) const;
  std::string screen_text() const;
  Cursor cursor() const;
  // Whether the alternate screen is shown, as the last mode switch left it.
  bool alternate_screen() const { return properties_.alternate_screen; }

  // Waits for the child to end; the wait status, or -1 on time-out. Long by
  // default: leaving waits for the analysis of the rounds played, which on
  // a busy machine under the sanitizers takes seconds of a starved core.
  int wait_exit(int timeout_ms = 30000);
  bool running();
  pid_t pid() const { return child_; }
  // With job control: the job's process, which is also its group.
  pid_t job();

  // With parsing off, output is only collected and its arrival timed, so
  // that the emulator's work takes no time from the child being measured;
  // turning it on again reads in what was collected.
  void set_parsing(bool on);
  std::chrono::steady_clock::time_point last_output_time() const { return last_output_; }

  void resize(int rows, int columns);
  void hang_up();

  const termios& modes_before() const { return modes_before_; }
  termios modes_now() const;
  std::size_t bytes_received() const { return bytes_received_; }
  const std::string& output() const { return output_; }
  const std::string& error_output() const { return error_output_; }
  const std::string& reports() const { return reports_; }
  // CPU time the child used, known once it has been waited for.
  double cpu_seconds() const { return cpu_seconds_; }
  int rows() const { return rows_; }
  // The child's XDG_DATA_HOME unless the test sets its own: a fresh folder
  // of this terminal's, removed with it.
  const std::string& data_home() const { return data_home_; }
  // The child's XDG_CONFIG_HOME unless the test sets its own: a folder in
  // the data home, with no settings file until a test writes one.
  std::string config_home() const { return data_home_ + "/config"; }
  int columns() const { return columns_; }

 private:
  void launch(const std::function<void()>& in_child, LaunchOptions options);
  [[noreturn]] static void run_as_job(const std::function<void()>& in_child, bool takes_terminal);
  // Moves whatever is ready on the child's outputs; true if anything came.
  bool pump(int wait_ms);
  void feed(const std::string& bytes);
  void reap();

  int rows_;
  int columns_;
  std::string term_;
  std::string data_home_;
  int master_ = -1;
  int slave_ = -1;
  int error_pipe_ = -1;
  int report_pipe_ = -1;
  pid_t child_ = -1;
  pid_t job_ = -1;
  int status_ = 0;
  bool exited_ = false;
  termios modes_before_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  TerminalProperties properties_;
  std::size_t bytes_received_ = 0;
  double cpu_seconds_ = 0;
  std::string held_;
  bool parsing_ = true;
  std::string unparsed_;
  std::chrono::steady_clock::time_point last_output_{};
  std::string output_;
  std::string error_output_;
  std::string reports_;
};

// True when the process's state (from /proc) is one of these letters.
bool process_state_is(pid_t pid, const char* states);

// True when the process sleeps in write(2): its terminal output is full.
bool blocked_writing(pid_t pid);

// True when two sets of terminal modes are the same in every field.
bool same_modes(const termios& a, const termios& b);
