#include "round_log.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <signal.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "regular_file.h"
#include "visible_text.h"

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

constexpr std::size_t read_chunk = 32 << 20;
constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

// A path is outside text: a message shows it made visible.
std::string error_text(const std::string& path) { return visible_text(path) + ": " + std::strerror(errno); }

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

// A first line that says it is a header, whether or not it can be read.
bool looks_like_header(std::string_view line) { return line.substr(0, log_format.size()) == log_format; }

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

RoundLog::RoundLog(std::string path) : path_(std::move(path)), shown_path_(visible_text(path_)) {
  if (path_.empty()) {
    problem_ = "there is no home folder to keep them in (HOME and XDG_DATA_HOME are not set)";
  }
}

RoundLog::~RoundLog() { settled(); }

const RoundLog& RoundLog::settled() const {
  if (reader_.joinable()) {
    reader_.join();
  }
  return *this;
}

void RoundLog::read_ahead() {
  settled();
  // With no thread to spare, it is read when first needed.
  reader_ = thread_without_signals([this] { read_now(); });
}

bool RoundLog::append(const RoundRecord& record) {
  settled();
  pending_.push_back(format_record(record));
  return write_pending();
}

void RoundLog::make_folders() {
  settled();
  std::string ignored;
  if (!path_.empty()) {
    make_parent_folders(path_, ignored);
  }
}

bool RoundLog::flush() { return settled().pending_.empty() || write_pending(); }

bool RoundLog::write_pending() {
  if (path_.empty() || refused_) {
    return false;
  }
  if (!make_parent_folders(path_, problem_)) {
    return false;
  }
  const File file(open_regular_file(path_, O_RDWR | O_APPEND | O_CREAT, problem_));
  if (file.fd() < 0) {
    return false;
  }
  if (!lock_within(file.fd(), lock_wait_ms)) {
    problem_ = "another copy of the game kept " + shown_path_ + " locked";
    return false;
  }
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
        problem_ = shown_path_ + " is of a newer format (version " + std::to_string(*version) +
                   ") than this program writes";
        return false;
      }
      if (!version && looks_like_header(first_line)) {
        refused_ = true;
        problem_ = shown_path_ + " begins with a header this program cannot read, so it is left alone";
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
  problem_ = written < 0 ? error_text(path_) : shown_path_ + ": the disk or a size limit took only part of it";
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
  if (status.st_size < read_offset_) {
    // Replaced by a shorter file: read it afresh.
    statistics_ = Statistics{};
    skipped_lines_ = 0;
    read_offset_ = 0;
    header_seen_ = false;
    newer_format_ = false;
  }
  // A line takes a hundred bytes and more.
  statistics_.expect(static_cast<std::size_t>(status.st_size / 128));
  // Read, not mapped: another copy may shorten the file meanwhile, and a
  // read then ends early where a mapping would end the program.
  latest_time_ = static_cast<std::int64_t>(std::time(nullptr)) + seconds_per_day;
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

namespace {

struct ParsedLine {
  std::optional<RoundSummary> round;
  std::optional<std::uint64_t> id;
  bool empty;
};

void parse_lines(std::string_view text, std::vector<ParsedLine>& parsed) {
  // A line takes a hundred bytes and more.
  parsed.reserve(text.size() / 96 + 1);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ParsedLine entry{parse_record(line), std::nullopt, line.empty()};
    if (entry.round) {
      entry.id = Statistics::id_key(entry.round->id);
    }
    parsed.push_back(std::move(entry));
  }
}

// Below this the lines are parsed where they are read.
constexpr std::size_t parallel_from = 1 << 20;

}  // namespace

void RoundLog::read_lines(std::string_view text) {
  if (read_offset_ == 0 && !header_seen_ && !text.empty()) {
    header_seen_ = true;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (const std::optional<int> version = parse_header(line)) {
      if (*version > log_version) {
        // Its lines may mean other things: none is read, none is damaged.
        newer_format_ = true;
        unreadable_ = true;
        read_problem_ = shown_path_ + " is of a newer format (version " + std::to_string(*version) +
                        ") than this program reads, so it is left alone";
        return;
      }
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    } else if (looks_like_header(line)) {
      unreadable_ = true;
      read_problem_ = shown_path_ + " begins with a header this program cannot read, so it is left alone";
      return;
    }
  }
  // Parsed on every core where there is much to read, and added up in the
  // order of the lines, which decides streaks and replays.
  const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
  const std::size_t workers = text.size() < parallel_from ? 1 : std::min<std::size_t>(cores, 16);
  std::vector<std::string_view> pieces;
  for (std::size_t w = 0; w < workers; ++w) {
    std::size_t end = w + 1 == workers ? text.size() : text.size() / (workers - w);
    const std::size_t line_end = end < text.size() ? text.find('\n', end) : std::string_view::npos;
    end = line_end == std::string_view::npos ? text.size() : line_end + 1;
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  std::vector<std::vector<ParsedLine>> parsed(pieces.size());
  std::vector<std::thread> threads;
  for (std::size_t w = 1; w < pieces.size(); ++w) {
    std::thread thread = thread_without_signals([&pieces, &parsed, w] { parse_lines(pieces[w], parsed[w]); });
    if (!thread.joinable()) {
      break;
    }
    threads.push_back(std::move(thread));
  }
  parse_lines(pieces.front(), parsed.front());
  for (std::thread& thread : threads) {
    thread.join();
  }
  // Pieces no thread could take.
  for (std::size_t w = threads.size() + 1; w < pieces.size(); ++w) {
    parse_lines(pieces[w], parsed[w]);
  }
  for (const std::vector<ParsedLine>& piece : parsed) {
    for (const ParsedLine& line : piece) {
      // A round from more than a day ahead of the clock cannot have been
      // played: it is damaged, and counts in nothing.
      if (line.round && line.round->time <= latest_time_) {
        statistics_.add(*line.round, line.id);
      } else if (!line.empty) {
        ++skipped_lines_;
      }
    }
  }
}
