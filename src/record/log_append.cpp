#include "round_log.h"
#include "translation.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log_files.h"
#include "locked_log.h"

using namespace log_files;

namespace {

constexpr int lock_wait_ms = 500;

}  // namespace

bool RoundLog::append(const RoundRecord& record) {
  settled();
  pending_.push_back(format_record(record));
  return write_pending();
}

bool RoundLog::flush() { return settled().pending_.empty() || write_pending(); }

bool RoundLog::write_pending() {
  busy_ = false;
  if (path_.empty() || refused_) {
    return false;
  }
  // The folders are made where the open finds them missing, not before
  // every round.
  int open_error = 0;
  int fd = open_locked_log(path_, O_RDWR | O_APPEND | O_CREAT, lock_wait_ms, problem_, &busy_, &open_error);
  if (fd < 0 && open_error == ENOENT && make_parent_folders(path_, problem_)) {
    fd = open_locked_log(path_, O_RDWR | O_APPEND | O_CREAT, lock_wait_ms, problem_, &busy_);
  }
  const File file(fd);
  if (file.fd() < 0) {
    return false;
  }
  folders_made_ = true;
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) {
    problem_ = error_text(path_);
    return false;
  }
  // Where each pending line ends in the bytes to write.
  std::vector<std::size_t> ends;
  std::string bytes;
  if (!owed_.empty() && status.st_size == owed_at_) {
    // Nothing came after what a short write left: its rest completes it,
    // so that no round is written twice.
    bytes = owed_;
    std::size_t end = owed_.size();
    ends.assign(owed_lines_, 0);
    for (std::size_t i = owed_lines_; i-- > 0;) {
      ends[i] = end;
      end -= pending_[i].size();
    }
  } else {
    // Another copy wrote meanwhile, or no write was short: a torn line left
    // in the log stays torn, counted as damaged, and every pending line is
    // written whole.
    owed_lines_ = 0;
    if (status.st_size == 0) {
      bytes = format_header();
    } else {
      char first[64] = {};
      const ssize_t n = pread(file.fd(), first, sizeof first - 1, 0);
      const std::string_view head(first, n > 0 ? static_cast<std::size_t>(n) : 0);
      const std::string_view first_line = head.substr(0, head.find('\n'));
      const std::optional<int> version = parse_header(first_line);
      if (version && *version > log_version) {
        refused_ = true;
        problem_ = fill(tr("{1} is of a newer format (version {2}) than this program writes"),
                        {shown_path_, std::to_string(*version)});
        return false;
      }
      if (!version && looks_like_header(first_line)) {
        refused_ = true;
        problem_ = fill(tr("{1} begins with a header this program cannot read, so it is left alone"), {shown_path_});
        return false;
      }
      // A torn last line is ended first, so that no round joins it.
      char last = '\n';
      if (pread(file.fd(), &last, 1, status.st_size - 1) == 1 && last != '\n') {
        bytes = "\n";
      }
    }
  }
  for (std::size_t i = owed_lines_; i < pending_.size(); ++i) {
    bytes += pending_[i];
    ends.push_back(bytes.size());
  }
  const ssize_t written = write(file.fd(), bytes.data(), bytes.size());
  if (written == static_cast<ssize_t>(bytes.size())) {
    pending_.clear();
    owed_.clear();
    owed_lines_ = 0;
    return true;
  }
  problem_ = written < 0 ? error_text(path_) : fill(tr("{1}: the disk or a size limit took only part of it"), {shown_path_});
  if (written <= 0) {
    return false;
  }
  // Whole lines that did get written are done; what is left is owed, to be
  // completed where it stopped.
  const auto done = static_cast<std::size_t>(written);
  std::size_t lines = 0;
  while (lines < ends.size() && ends[lines] <= done) {
    ++lines;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(lines));
  owed_ = bytes.substr(done);
  owed_lines_ = pending_.size();
  owed_at_ = static_cast<long long>(status.st_size) + written;
  return false;
}

