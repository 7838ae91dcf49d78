#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include "round_record.h"
#include "visible_text.h"

// What the log's writer and its readers share.
namespace log_files {

// Closes on every way out.
class File {
 public:
  explicit File(int fd) : fd_(fd) {}
  ~File() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A path is outside text: a message shows it made visible.
inline std::string error_text(const std::string& path) { return visible_text(path) + ": " + std::strerror(errno); }

// Creates the missing folders of the path's parent, each private.
bool make_parent_folders(const std::string& path, std::string& problem);

// A first line that says it is a header, whether or not it can be read.
inline bool looks_like_header(std::string_view line) { return line.substr(0, log_format.size()) == log_format; }

// The processors this process may run on, as taskset or a container's
// limit leaves them, not all the machine has.
inline std::size_t processors_allowed() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  return static_cast<std::size_t>(count > 1 ? count : 1);
}

// A thread that takes no signal: the handlers and the terminal's work
// belong to the game's. An empty one where no thread can be made.
template <typename Work>
std::thread thread_without_signals(Work work) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread;
  try {
    thread = std::thread(std::move(work));
  } catch (const std::system_error&) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace log_files
