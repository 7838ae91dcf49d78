#include "round_log.h"
#include "translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log_files.h"
#include "regular_file.h"
#include "log_piece.h"

using namespace log_files;

namespace {

constexpr std::size_t read_chunk = 32 << 20;

}  // namespace

void RoundLog::catch_up() {
  settled();
  read_now();
}

void RoundLog::read_now() {
  if (path_.empty() || unreadable_) {
    return;
  }
  std::string why;
  int open_error = 0;
  const File file(open_regular_file(path_, O_RDONLY, why, &open_error));
  if (file.fd() < 0) {
    // A log not made yet is no problem; anything else in its place is.
    if (open_error != ENOENT) {
      read_problem_ = why;
    }
    return;
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) {
    return;
  }
  const bool another_file = read_offset_ > 0 && (status.st_ino != read_inode_ || status.st_dev != read_device_);
  read_inode_ = status.st_ino;
  read_device_ = status.st_dev;
  if (status.st_size < read_offset_ || another_file) {
    // Replaced, by a shorter file or by another put in its place (as a
    // sync tool or a restore does): read it afresh.
    statistics_ = Statistics{};
    skipped_lines_ = 0;
    read_offset_ = 0;
    header_seen_ = false;
    newer_format_ = false;
    torn_tail_ = false;
  }
  // Read, not mapped: another copy may shorten the file meanwhile, and a
  // read then ends early where a mapping would end the program.
  latest_time_ = static_cast<std::int64_t>(std::time(nullptr)) + seconds_per_day;
  read_in_pieces(file.fd(), static_cast<long long>(status.st_size));
  if (unreadable_) {
    return;
  }
  std::string unread;  // read from the file, not yet taken as lines
  long long offset = read_offset_;
  for (;;) {
    const std::size_t before = unread.size();
    // As much as the file held when looked at, and a little more for what
    // was added since: a round's own line is read without a chunk's room.
    const long long left = static_cast<long long>(status.st_size) - offset;
    const std::size_t want = left <= 0                                               ? 4096
                             : static_cast<unsigned long long>(left) < read_chunk ? static_cast<std::size_t>(left) + 4096
                                                                                  : read_chunk;
    unread.resize(before + want);
    const ssize_t n = pread(file.fd(), &unread[before], want, offset);
    unread.resize(before + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n <= 0) {
      break;
    }
    offset += n;
    // Whole lines only; a line still being written waits for the next call.
    const std::size_t last = std::string_view(unread).substr(before).rfind('\n');
    if (last == std::string_view::npos) {
      continue;
    }
    const std::size_t end = before + last + 1;
    read_lines(std::string_view(unread).substr(0, end));
    if (unreadable_) {
      return;
    }
    read_offset_ += static_cast<long long>(end);
    unread.erase(0, end);
  }
  const std::string& tail = unread;
  // A header alone, with no line end yet, is no damaged line; nor is the
  // rest of a line this log still owes.
  const bool ours = !owed_.empty() && offset == owed_at_;
  torn_tail_ = !tail.empty() && !ours && !(read_offset_ == 0 && looks_like_header(tail));
}

std::size_t RoundLog::take_header(std::string_view text) {
  if (read_offset_ != 0 || header_seen_ || text.empty()) {
    return 0;
  }
  header_seen_ = true;
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  if (const std::optional<int> version = parse_header(line)) {
    if (*version > log_version) {
      // Its lines may mean other things: none is read, none is damaged.
      newer_format_ = true;
      unreadable_ = true;
      read_problem_ = fill(tr("{1} is of a newer format (version {2}) than this program reads, so it is left alone"),
                           {shown_path_, std::to_string(*version)});
      return 0;
    }
    return end == std::string_view::npos ? text.size() : end + 1;
  }
  if (looks_like_header(line)) {
    unreadable_ = true;
    read_problem_ = fill(tr("{1} begins with a header this program cannot read, so it is left alone"), {shown_path_});
  }
  return 0;
}

void RoundLog::read_lines(std::string_view text) {
  text.remove_prefix(take_header(text));
  if (unreadable_) {
    return;
  }
  std::vector<Piece> pieces(1);
  pieces.front().lines.reserve(text.size() / 96 + 1);
  pieces.front().parse(text, latest_time_);
  take(pieces, 1);
}
