#include "locked_log.h"
#include "translation.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "regular_file.h"
#include "visible_text.h"

namespace {

bool lock_until(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Whether the open file is the one the path names now.
bool still_at(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
         held.st_dev == named.st_dev;
}

}  // namespace

int open_locked_log(const std::string& path, int flags, int wait_ms, std::string& problem, bool* busy,
                    int* open_error) {
  if (busy != nullptr) {
    *busy = false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  // Each turn of the loop follows one move of the log by a reset; a path
  // that keeps changing under the lock is given up at the deadline.
  for (;;) {
    const int fd = open_regular_file(path, flags, problem, open_error);
    if (fd < 0) {
      return -1;
    }
    if (!lock_until(fd, deadline)) {
      close(fd);
      problem = fill(tr("another copy of the game kept {1} locked"), {visible_text(path)});
      if (busy != nullptr) {
        *busy = true;
      }
      return -1;
    }
    if (still_at(fd, path)) {
      return fd;
    }
    close(fd);
    if (std::chrono::steady_clock::now() >= deadline) {
      problem = fill(tr("{1} kept being moved while it was locked"), {visible_text(path)});
      return -1;
    }
  }
}
