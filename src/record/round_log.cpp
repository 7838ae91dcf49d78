#include "round_log.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int lock_wait_ms = 500;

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

std::string error_text(const std::string& what) { return what + ": " + std::strerror(errno); }

// Creates the missing folders of the path's parent, each private.
bool make_parent_folders(const std::string& path, std::string& problem) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      problem = error_text(folder);
      return false;
    }
  }
  return true;
}

bool lock_within(int fd, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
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

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string RoundLog::default_path() {
  // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (absolute(data_home)) {
    return std::string(data_home) + "/kolorwright/rounds";
  }
  const char* home = std::getenv("HOME");
  if (absolute(home)) {
    return std::string(home) + "/.local/share/kolorwright/rounds";
  }
  return "";
}

RoundLog::RoundLog(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    problem_ = "there is no home folder to keep them in (HOME and XDG_DATA_HOME are not set)";
  }
}

bool RoundLog::append(const RoundRecord& record) {
  pending_.push_back(format_record(record));
  return write_pending();
}

bool RoundLog::flush() { return pending_.empty() || write_pending(); }

bool RoundLog::write_pending() {
  if (path_.empty() || refused_) {
    return false;
  }
  if (!make_parent_folders(path_, problem_)) {
    return false;
  }
  const File file(open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (file.fd() < 0) {
    problem_ = error_text(path_);
    return false;
  }
  if (!lock_within(file.fd(), lock_wait_ms)) {
    problem_ = "another copy of the game kept " + path_ + " locked";
    return false;
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) {
    problem_ = error_text(path_);
    return false;
  }
  std::string bytes;
  if (status.st_size == 0) {
    bytes = format_header();
  } else {
    char first[64] = {};
    const ssize_t n = pread(file.fd(), first, sizeof first - 1, 0);
    const std::string_view head(first, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::optional<int> version = parse_header(head.substr(0, head.find('\n')));
    if (version && *version > log_version) {
      refused_ = true;
      problem_ = path_ + " is of a newer format (version " + std::to_string(*version) +
                 ") than this program writes";
      return false;
    }
    // A torn last line is ended first, so that no round joins it.
    char last = '\n';
    if (pread(file.fd(), &last, 1, status.st_size - 1) == 1 && last != '\n') {
      bytes = "\n";
    }
  }
  const std::size_t prefix = bytes.size();
  for (const std::string& line : pending_) {
    bytes += line;
  }
  const ssize_t written = write(file.fd(), bytes.data(), bytes.size());
  if (written == static_cast<ssize_t>(bytes.size())) {
    pending_.clear();
    return true;
  }
  problem_ = written < 0 ? error_text(path_) : path_ + ": the disk or a size limit took only part of it";
  // Whole lines that did get written are done; a torn one is tried again.
  std::size_t done = written > 0 ? static_cast<std::size_t>(written) : 0;
  done = done > prefix ? done - prefix : 0;
  std::size_t lines = 0;
  while (lines < pending_.size() && pending_[lines].size() <= done) {
    done -= pending_[lines].size();
    ++lines;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(lines));
  return false;
}

void RoundLog::catch_up() {
  if (path_.empty()) {
    return;
  }
  const File file(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd() < 0) {
    return;
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return;
  }
  if (status.st_size < read_offset_) {
    // Replaced by a shorter file: read it afresh.
    statistics_ = Statistics{};
    skipped_lines_ = 0;
    read_offset_ = 0;
    header_seen_ = false;
    newer_format_ = false;
  }
  // Mapped rather than read: a long log is parsed where it lies.
  const long long page = sysconf(_SC_PAGESIZE);
  const long long start = read_offset_ / page * page;
  const long long size = static_cast<long long>(status.st_size) - start;
  if (size <= read_offset_ - start) {
    torn_tail_ = false;
    return;
  }
  void* mapped = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.fd(), start);
  if (mapped == MAP_FAILED) {
    return;
  }
  const std::string_view text(static_cast<const char*>(mapped) + (read_offset_ - start),
                              static_cast<std::size_t>(size - (read_offset_ - start)));
  // Whole lines only; a line still being written waits for the next call.
  const std::size_t end = text.rfind('\n');
  if (end != std::string_view::npos) {
    read_lines(text.substr(0, end + 1));
    read_offset_ += static_cast<long long>(end + 1);
  }
  torn_tail_ = end == std::string_view::npos ? !text.empty() : end + 1 < text.size();
  munmap(mapped, static_cast<std::size_t>(size));
}

void RoundLog::read_lines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (read_offset_ == 0 && !header_seen_) {
      header_seen_ = true;
      if (const std::optional<int> version = parse_header(line)) {
        newer_format_ = *version > log_version;
        continue;
      }
    }
    const std::optional<RoundSummary> round = newer_format_ ? std::nullopt : parse_record(line);
    if (round) {
      statistics_.add(*round);
    } else if (!line.empty()) {
      ++skipped_lines_;
    }
  }
}
