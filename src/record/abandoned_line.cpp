#include "abandoned_line.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "round_record.h"

namespace {

// What a handler writes. Two of them: the next is filled while the handler
// would still take the one in use, then put in its place by one store, so
// that a signal at any moment finds a whole line or none, with no call to
// hold the signals back after every turn.
struct Prepared {
  char path[4096] = "";
  // A line end, then the line: the line end goes first where the log's last
  // line was torn, so that the two never join.
  char line[4097] = "\n";
  std::size_t length = 0;
  // The header the game writes, to tell a log it may write to.
  char header[64] = "";
  std::size_t header_length = 0;
  // The same after the log's first line, for a log not written yet.
  char first[4096] = "";
  std::size_t first_length = 0;
};
Prepared slots[2];
// The slot a handler takes, or -1 for none.
volatile sig_atomic_t in_use = -1;

// Async-signal-safe: the log's lock within a fifth of a second, then the
// file the path names now, as every writer takes it; a reset may have moved
// the log aside meanwhile. Past the wait the line is written unlocked, since
// it goes in one write and the game is ending.
int open_log_locked(const char* path) {
  for (int opened = 0; opened < 3; ++opened) {
    const int fd = open(path, O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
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
    const bool moved = fstat(fd, &held) == 0 && (stat(path, &named) != 0 || held.st_ino != named.st_ino ||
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
  const int next = in_use == 0 ? 1 : 0;
  Prepared& slot = slots[next];
  if (path.empty() || path.size() >= sizeof slot.path || header.size() + line.size() > sizeof slot.first ||
      header.size() > sizeof slot.header) {
    in_use = -1;
    return;
  }
  std::memcpy(slot.path, path.c_str(), path.size() + 1);
  slot.line[0] = '\n';
  std::memcpy(slot.line + 1, line.data(), line.size());
  slot.length = line.size();
  std::memcpy(slot.header, header.data(), header.size());
  slot.header_length = header.size();
  std::memcpy(slot.first, header.data(), header.size());
  std::memcpy(slot.first + header.size(), line.data(), line.size());
  slot.first_length = header.size() + line.size();
  // Every byte above is in place before a handler can see the slot.
  std::atomic_signal_fence(std::memory_order_release);
  in_use = next;
}

void clear_abandoned_line() { in_use = -1; }

void write_abandoned_line() {
  const int taken = in_use;
  if (taken < 0) {
    return;
  }
  in_use = -1;
  std::atomic_signal_fence(std::memory_order_acquire);
  const Prepared& slot = slots[taken];
  const int fd = open_log_locked(slot.path);
  if (fd < 0) {
    return;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    const char* bytes = slot.first;
    std::size_t length = slot.first_length;
    if (status.st_size > 0) {
      // A log that begins with a header other than the game's own (a newer
      // format, or one that cannot be read) is left alone, as the game
      // leaves it.
      char head[sizeof slot.header] = {};
      const ssize_t n = pread(fd, head, slot.header_length, 0);
      constexpr std::size_t format_length = log_format.size();
      const bool a_header = n >= static_cast<ssize_t>(format_length) &&
                            std::memcmp(head, slot.header, format_length) == 0;
      const bool ours = n == static_cast<ssize_t>(slot.header_length) &&
                        std::memcmp(head, slot.header, slot.header_length) == 0;
      if (a_header && !ours) {
        close(fd);
        return;
      }
      char last = '\n';
      const bool torn = pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
      bytes = torn ? slot.line : slot.line + 1;
      length = slot.length + (torn ? 1 : 0);
    }
    // One write: a line is whole or, at a full disk, torn and skipped.
    const ssize_t written = write(fd, bytes, length);
    static_cast<void>(written);
  }
  close(fd);
}
