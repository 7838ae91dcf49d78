#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "abandoned_line.h"
#include "log_aside.h"
#include "round_log.h"

// A namespace of its own: a unity build puts this file beside the log's tests.
namespace reset_test {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own.
class Folder : public TemporaryFolder {
 public:
  Folder() : TemporaryFolder("kolorwright-reset") {}
};

RoundRecord round_numbered(std::int64_t number) {
  RoundRecord record;
  record.time = number;
  record.settings = Settings{4, 10};
  record.won = true;
  record.turns_used = 2;
  record.code = {1, 2, 3, 4};
  record.guesses = {Guess{1, 1, 2, 2}, Guess{1, 2, 3, 4}};
  return record;
}

std::string content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The rounds of a log file, by their numbers.
std::multiset<std::int64_t> rounds_in(const std::string& path) {
  std::multiset<std::int64_t> rounds;
  std::stringstream lines(content(path));
  for (std::string line; std::getline(lines, line);) {
    if (const auto round = parse_record(line)) {
      rounds.insert(round->time);
    }
  }
  return rounds;
}

bool exited_well(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether the process holds the file at the path open, as /proc shows it.
bool holds_open(pid_t process, const std::string& path) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    std::error_code unreadable;
    if (fs::read_symlink(entry.path(), unreadable) == path) {
      return true;
    }
  }
  return false;
}

// Waits until the process has the path open; false when it never does.
bool wait_until_open(pid_t process, const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (holds_open(process, path)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// A process that does the work once told to go (the pipe's end given back
// is closed), and ends with its answer: made before the test opens the log,
// it holds none of the test's files.
template <typename Work>
pid_t start_on_go(int& go, Work work) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    return -1;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[1]);
    char ignored = 0;
    static_cast<void>(read(pipe_fds[0], &ignored, 1));
    _exit(work() ? 0 : 1);
  }
  close(pipe_fds[0]);
  go = pipe_fds[1];
  return child;
}

// A writer that opened the log, then waited for its lock while a reset
// moved it aside, writes into the log the path names now, never into the
// file moved aside. So does the line a signal handler writes.
TEST(LogReset, AWriterWaitingForTheLockFollowsTheLogToItsNewFile) {
  for (const bool from_a_handler : {false, true}) {
    SCOPED_TRACE(from_a_handler ? "the handler's line" : "an append");
    const Folder folder;
    const std::string path = folder / "rounds";
    {
      RoundLog log(path);
      ASSERT_TRUE(log.append(round_numbered(1)));
    }
    int go = -1;
    const pid_t writer = start_on_go(go, [&] {
      if (from_a_handler) {
        prepare_abandoned_line(path, format_header(), format_record(round_numbered(2)));
        write_abandoned_line();
        return true;
      }
      RoundLog log(path);
      return log.append(round_numbered(2));
    });
    const int held = open(path.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    close(go);
    ASSERT_TRUE(wait_until_open(writer, path));
    // Moved as a reset moves it, while the writer waits for the lock.
    ASSERT_EQ(rename(path.c_str(), (folder / "aside").c_str()), 0);
    flock(held, LOCK_UN);
    close(held);
    EXPECT_TRUE(exited_well(writer));
    EXPECT_EQ(rounds_in(folder / "aside"), std::multiset<std::int64_t>{1});
    EXPECT_EQ(rounds_in(path), std::multiset<std::int64_t>{2});
  }
}

// The reset waits for the lock a writer holds: the log is not moved from
// under a write.
TEST(LogReset, TheResetWaitsForAWriterHoldingTheLock) {
  const Folder folder;
  const std::string path = folder / "rounds";
  {
    RoundLog log(path);
    ASSERT_TRUE(log.append(round_numbered(1)));
  }
  int go = -1;
  const pid_t reset = start_on_go(go, [&] {
    std::string problem;
    return move_log_aside(path, "reset", problem) == path + "-reset";
  });
  const int held = open(path.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  close(go);
  // Until the reset holds the log open to lock it, or has moved it already.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!holds_open(reset, path) && fs::exists(path) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(path)) << "moved while a writer held the lock";
  // A round written under the lock before it is let go stays in the log
  // that is moved aside.
  const std::string line = format_record(round_numbered(2));
  const int appender = open(path.c_str(), O_WRONLY | O_APPEND);
  EXPECT_EQ(write(appender, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  close(appender);
  flock(held, LOCK_UN);
  close(held);
  EXPECT_TRUE(exited_well(reset));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(rounds_in(path + "-reset"), (std::multiset<std::int64_t>{1, 2}));
}

// Writers and resets at once, in processes of their own: a log moved aside
// is never written again once the reset is done, and every round reported
// written is in one of the files, once.
TEST(LogReset, ConcurrentWritersAndResetsLoseNothingAndNeverWriteALogMovedAside) {
  const Folder folder;
  const std::string path = folder / "rounds";
  constexpr int writers = 4;
  constexpr int rounds_each = 1000;
  int reported[2];
  int moved[2];
  int writing[2];  // open while the writers write
  ASSERT_EQ(pipe(reported), 0);
  ASSERT_EQ(pipe(moved), 0);
  ASSERT_EQ(pipe(writing), 0);
  std::vector<pid_t> children;
  for (int writer = 0; writer < writers; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      close(reported[0]);
      close(writing[1]);
      RoundLog log(path);
      for (std::int64_t number = writer * 100000; number < writer * 100000 + rounds_each; ++number) {
        if (log.append(round_numbered(number)) &&
            write(reported[1], &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
          _exit(2);
        }
      }
      _exit(log.flush() ? 0 : 1);
    }
    children.push_back(child);
  }
  close(reported[1]);
  const pid_t resetter = fork();
  if (resetter == 0) {
    close(moved[0]);
    close(writing[1]);
    pollfd done{writing[0], POLLIN, 0};
    for (int reset = 0; reset < 5000 && poll(&done, 1, 0) == 0; ++reset) {
      std::string problem;
      const std::string aside = move_log_aside(path, "r" + std::to_string(reset), problem);
      // The size the moved log has once the reset is over: it must keep it.
      const std::int64_t size = aside.empty() ? -1 : static_cast<std::int64_t>(fs::file_size(aside));
      if (write(moved[1], &size, sizeof size) != static_cast<ssize_t>(sizeof size)) {
        _exit(2);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    _exit(0);
  }
  close(moved[1]);
  close(writing[0]);
  std::multiset<std::int64_t> written;
  for (std::int64_t number = 0; read(reported[0], &number, sizeof number) == sizeof number;) {
    written.insert(number);
  }
  close(reported[0]);
  close(writing[1]);
  std::map<std::string, std::int64_t> sizes;
  int reset = 0;
  for (std::int64_t size = 0; read(moved[0], &size, sizeof size) == sizeof size; ++reset) {
    if (size >= 0) {
      sizes[path + "-r" + std::to_string(reset)] = size;
    }
  }
  close(moved[0]);
  for (const pid_t child : children) {
    EXPECT_TRUE(exited_well(child));
  }
  EXPECT_TRUE(exited_well(resetter));
  ASSERT_GT(sizes.size(), 5U) << "too few resets met the writers";
  std::multiset<std::int64_t> found = rounds_in(path);
  for (const auto& [aside, size] : sizes) {
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(aside)), size) << aside << " was written after its reset";
    const std::multiset<std::int64_t> rounds = rounds_in(aside);
    found.insert(rounds.begin(), rounds.end());
  }
  // A round kept back by a busy lock goes with the writer's next append, so
  // every round is written in the end, and each reported one is found.
  std::multiset<std::int64_t> every;
  for (int writer = 0; writer < writers; ++writer) {
    for (std::int64_t number = writer * 100000; number < writer * 100000 + rounds_each; ++number) {
      every.insert(number);
    }
  }
  EXPECT_EQ(found, every);
  for (const std::int64_t number : written) {
    EXPECT_EQ(found.count(number), 1U) << number;
  }
}

}  // namespace
}  // namespace reset_test
