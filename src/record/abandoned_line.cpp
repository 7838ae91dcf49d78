#include "abandoned_line.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char prepared_path[4096] = "";
char prepared_line[4096] = "";
std::size_t prepared_length = 0;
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

}  // namespace

void prepare_abandoned_line(const std::string& path, const std::string& header, const std::string& line) {
  const SignalsHeld held;
  prepared = 0;
  if (path.empty() || path.size() >= sizeof prepared_path || header.size() + line.size() > sizeof prepared_first) {
    return;
  }
  std::memcpy(prepared_path, path.c_str(), path.size() + 1);
  std::memcpy(prepared_line, line.data(), line.size());
  prepared_length = line.size();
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
  const int fd = open(prepared_path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    return;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    // One write: a line is whole or, at a full disk, torn and skipped.
    const bool first = status.st_size == 0;
    const ssize_t written = write(fd, first ? prepared_first : prepared_line,
                                  first ? prepared_first_length : prepared_length);
    static_cast<void>(written);
  }
  close(fd);
}
