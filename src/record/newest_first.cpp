/*
 * Gives a file's lines from last to first by searching backwards in a buffer that is refilled from
 * ever earlier offsets. The constructor notes the size once, so bytes added later are not seen.
 * Each next() either cuts a line off the buffer's end or reads the piece before it and searches
 * again.
 */
#include "newest_first.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log_files.h"
#include "regular_file.h"

namespace {

constexpr long long piece = 64 * 1024;

}  // namespace

NewestFirst::NewestFirst(const std::string& path) {
  fd_ = open_regular_file(path, O_RDONLY, problem_);
  struct stat status {};
  if (fd_ >= 0 && fstat(fd_, &status) == 0) {
    unread_ = status.st_size;
  }
}

NewestFirst::~NewestFirst() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool NewestFirst::next(std::string& line) {
  for (;;) {
    const void* found = end_ == 0 ? nullptr : memrchr(buffer_.data(), '\n', end_);
    if (found != nullptr) {
      const auto newline = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      // A file "a\nb\n" gives "" first, for the nothing after its last line end, then "b", then
      // "a".
      line.assign(buffer_, newline + 1, end_ - newline - 1);
      end_ = newline;
      return true;
    }
    if (unread_ == 0 || fd_ < 0) {
      // What is left is the first line, given once.
      if (given_first_ || fd_ < 0) {
        return false;
      }
      given_first_ = true;
      line.assign(buffer_, 0, end_);
      end_ = 0;
      return true;
    }
    // The piece before the buffer, joined to what is left of it.
    const long long size = unread_ < piece ? unread_ : piece;
    std::string before(static_cast<std::size_t>(size), '\0');
    long long done = 0;
    while (done < size) {
      const ssize_t got = pread(fd_, &before[static_cast<std::size_t>(done)], static_cast<std::size_t>(size - done),
                                unread_ - size + done);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        problem_ = log_files::error_text("the log");
        // Marks the end as reached, so that later calls also return false instead of giving half a
        // line.
        given_first_ = true;
        unread_ = 0;
        return false;
      }
      done += got;
    }
    // With 100000 bytes, the first read starts at 34464 and the second takes those 34464 from 0.
    unread_ -= size;
    buffer_ = before + buffer_.substr(0, end_);
    end_ = buffer_.size();
  }
}
