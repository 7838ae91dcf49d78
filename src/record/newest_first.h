#pragma once

#include <string>

// The lines of a file from the last to the first, read a piece at a time
// from its end: the newest rounds of a log of any length come at once.
class NewestFirst {
 public:
  // A file that cannot be opened, or is no regular file, has no lines, and
  // says why in problem().
  explicit NewestFirst(const std::string& path);
  ~NewestFirst();
  NewestFirst(const NewestFirst&) = delete;
  NewestFirst& operator=(const NewestFirst&) = delete;

  // The line before the last one given, without its end; false once the
  // first line was given, or on a read error.
  bool next(std::string& line);
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  long long unread_ = 0;  // the file's bytes before the buffer
  std::string buffer_;
  std::size_t end_ = 0;  // the buffer's bytes not given yet
  bool given_first_ = false;
  std::string problem_;
};
