#include "abandoned_line.h"

#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "round_record.h"

namespace {

char prepared_path[4096] = "";
// A line end, then the line: the line end goes first where the log's last
// line was torn, so that the two never join.
char prepared_line[4097] = "\n";
std::size_t prepared_length = 0;
// The header the game writes, to tell a log it may write to.
char prepared_header[64] = "";
std::size_t prepared_header_length = 0;
// The same after the log's first line, for a log not written yet.
char prepared_first[4096] = "";
std::size_t prepared_first_length = 0;
volatile sig_atomic_t prepared = 0;

// Every signal that could end the game while the line changes.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Async-signal-safe: the log's lock within a fifth of a second, then the
// file the path names now, as every writer takes it; a reset may have moved
// the log aside meanwhile. Past the wait the line is written unlocked, since
// it goes in one write and the game is ending.
int open_log_locked() {
  for (int opened = 0; opened < 3; ++opened) {
    const int fd = open(prepared_path, O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      return -1;
    }
    for (int tries = 0; tries < 100 && flock(fd, LOCK_EX | LOCK_NB) != 0; ++tries) {
      const timespec pause{0, 2000000};
      nanosleep(&pause, nullptr);
    }
    struct stat held {};
    struct stat named {};
    // A path that names no file now was moved: it is opened, and made, again.
    const bool moved = fstat(fd, &held) == 0 && (stat(prepared_path, &named) != 0 || held.st_ino != named.st_ino ||
                                                 held.st_dev != named.st_dev);
    if (!moved || opened == 2) {
      return fd;
    }
    close(fd);
  }
  return -1;
}

}  // namespace

void prepare_abandoned_line(const std::string& path, const std::string& header, const std::string& line) {
  const SignalsHeld held;
  prepared = 0;
  if (path.empty() || path.size() >= sizeof prepared_path || header.size() + line.size() > sizeof prepared_first ||
      header.size() > sizeof prepared_header) {
    return;
  }
  std::memcpy(prepared_path, path.c_str(), path.size() + 1);
  std::memcpy(prepared_line + 1, line.data(), line.size());
  prepared_length = line.size();
  std::memcpy(prepared_header, header.data(), header.size());
  prepared_header_length = header.size();
  std::memcpy(prepared_first, header.data(), header.size());
  std::memcpy(prepared_first + header.size(), line.data(), line.size());
  prepared_first_length = header.size() + line.size();
  prepared = 1;
}

void clear_abandoned_line() {
  const SignalsHeld held;
  prepared = 0;
}

void write_abandoned_line() {
  if (prepared == 0) {
    return;
  }
  prepared = 0;
  const int fd = open_log_locked();
  if (fd < 0) {
    return;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    const char* bytes = prepared_first;
    std::size_t length = prepared_first_length;
    if (status.st_size > 0) {
      // A log that begins with a header other than the game's own (a newer
      // format, or one that cannot be read) is left alone, as the game
      // leaves it.
      char head[sizeof prepared_header] = {};
      const ssize_t n = pread(fd, head, prepared_header_length, 0);
      constexpr std::size_t format_length = log_format.size();
      const bool a_header = n >= static_cast<ssize_t>(format_length) &&
                            std::memcmp(head, prepared_header, format_length) == 0;
      const bool ours = n == static_cast<ssize_t>(prepared_header_length) &&
                        std::memcmp(head, prepared_header, prepared_header_length) == 0;
      if (a_header && !ours) {
        close(fd);
        return;
      }
      char last = '\n';
      const bool torn = pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
      bytes = torn ? prepared_line : prepared_line + 1;
      length = prepared_length + (torn ? 1 : 0);
    }
    // One write: a line is whole or, at a full disk, torn and skipped.
    const ssize_t written = write(fd, bytes, length);
    static_cast<void>(written);
  }
  close(fd);
}
