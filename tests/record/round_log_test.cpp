#include <thread>
#include <atomic>
#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "pegs_printing.h"
#include "game_id.h"
#include "farewell.h"
#include "round_log.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own.
class Folder : public TemporaryFolder {
 public:
  Folder() : TemporaryFolder("kolorwright-log") {}
};

// A round told apart from every other by its time.
RoundRecord round_numbered(std::int64_t number) {
  RoundRecord record;
  record.time = number;
  record.settings = Settings{4, 10};
  record.won = number % 3 != 0;
  record.turns_used = record.won ? 1 + static_cast<int>(number % 10) : 10;
  record.code = {1, 2, 3, 4};
  record.guesses.assign(static_cast<std::size_t>(record.turns_used), Guess{1, 1, 2, 2});
  return record;
}

// A log of the rounds numbered 1 to count, header first.
std::string numbered_log(int count) {
  std::string text = format_header();
  for (int round = 1; round <= count; ++round) {
    text += format_record(round_numbered(round));
  }
  return text;
}

std::string content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(RoundLog, WhereItIsKept) {
  const char* saved_home = std::getenv("HOME");
  const std::string home = saved_home ? saved_home : "";
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(RoundLog::default_path(), "/data/kolorwright/rounds");
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "relative/path", 1);
  EXPECT_EQ(RoundLog::default_path(), "/home/player/.local/share/kolorwright/rounds");
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(RoundLog::default_path(), "/home/player/.local/share/kolorwright/rounds");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(RoundLog::default_path(), "");
  EXPECT_FALSE(RoundLog("").append(round_numbered(1)));
  EXPECT_NE(RoundLog("").problem().find("no home folder"), std::string::npos);
  if (!home.empty()) {
    setenv("HOME", home.c_str(), 1);
  }
}

TEST(RoundLog, CreatesPrivateFoldersAndAHeaderThenAppends) {
  const Folder folder;
  const std::string path = folder / "a/b/kolorwright/rounds";
  RoundLog log(path);
  ASSERT_TRUE(log.append(round_numbered(1))) << log.problem();
  ASSERT_TRUE(log.append(round_numbered(2)));
  struct stat status {};
  ASSERT_EQ(stat((folder / "a/b/kolorwright").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700U);
  const std::vector<std::string> lines = lines_of(content(path));
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0], "kolorwright rounds 1");
  log.catch_up();
  EXPECT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, 2);
  EXPECT_EQ(log.skipped_lines(), 0);
}

TEST(RoundLog, TornLastLineIsEndedFirstAndSkipped) {
  const Folder folder;
  const std::string path = folder / "rounds";
  const std::string torn = format_header() + format_record(round_numbered(1)) + "2026-12-18T12:0";
  std::ofstream(path) << torn;
  RoundLog log(path);
  log.catch_up();
  EXPECT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, 1);
  EXPECT_EQ(log.skipped_lines(), 1);
  ASSERT_TRUE(log.append(round_numbered(2)));
  const std::string after = content(path);
  // Never rewritten: what was there stays, the torn line ended by a newline.
  EXPECT_EQ(after.substr(0, torn.size() + 1), torn + "\n");
  log.catch_up();
  EXPECT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, 2);
  EXPECT_EQ(log.skipped_lines(), 1);
}

TEST(RoundLog, NewerFormatIsNeitherCountedNorWritten) {
  const Folder folder;
  const std::string path = folder / "rounds";
  const std::string newer = "kolorwright rounds 2\n" + format_record(round_numbered(1));
  std::ofstream(path) << newer;
  RoundLog log(path);
  log.catch_up();
  EXPECT_EQ(log.statistics().settings().size(), 0U);
  EXPECT_FALSE(log.append(round_numbered(2)));
  EXPECT_NE(log.problem().find("newer format"), std::string::npos);
  EXPECT_EQ(content(path), newer);
}

TEST(RoundLog, FileSizeLimitKeepsTheRoundAndSaysWhy) {
  const Folder folder;
  const std::string path = folder / "rounds";
  {
    RoundLog log(path);
    ASSERT_TRUE(log.append(round_numbered(1)));
  }
  const std::string before = content(path);
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size(), before.size()};
    setrlimit(RLIMIT_FSIZE, &limit);
    RoundLog log(path);
    const bool written = log.append(round_numbered(2));
    _exit(!written && log.pending() == 1 && log.problem().find("too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(content(path), before);
}

TEST(RoundLog, AFolderWhereTheFileShouldBeIsAProblemNotACrash) {
  const Folder folder;
  fs::create_directories(folder / "rounds");
  RoundLog log(folder / "rounds");
  log.catch_up();
  EXPECT_FALSE(log.append(round_numbered(1)));
  EXPECT_NE(log.problem().find("Is a directory"), std::string::npos) << log.problem();
  EXPECT_EQ(log.pending(), 1U);
}

// Eight writers at once: every round lands on a line of its own.
TEST(RoundLog, ConcurrentWritersLoseNothing) {
  const Folder folder;
  const std::string path = folder / "rounds";
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 8; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      RoundLog log(path);
      for (int round = 0; round < 200; ++round) {
        log.append(round_numbered(writer * 1000 + round));
      }
      _exit(log.flush() ? 0 : 1);
    }
    writers.push_back(child);
  }
  for (pid_t child : writers) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> lines = lines_of(content(path));
  ASSERT_EQ(lines.size(), 1601U);
  EXPECT_EQ(lines[0], "kolorwright rounds 1");
  std::set<std::int64_t> seen;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto round = parse_record(lines[i]);
    ASSERT_TRUE(round) << lines[i];
    seen.insert(round->time);
  }
  EXPECT_EQ(seen.size(), 1600U);
  RoundLog reader(path);
  reader.catch_up();
  EXPECT_EQ(reader.statistics().of(SettingKey{4, 10, "normal"}).played, 1600);
  EXPECT_EQ(reader.skipped_lines(), 0);
}

// A writer killed at any instant: every round it had reported written is
// there, and at most the last line is torn.
TEST(RoundLog, KilledWriterLosesNoReportedRound) {
  const Folder folder;
  const std::string path = folder / "rounds";
  std::mt19937 random(1600);
  std::int64_t next = 0;
  std::set<std::int64_t> reported;
  for (int kill_number = 0; kill_number < 200; ++kill_number) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const std::int64_t first = next;
    const pid_t child = fork();
    if (child == 0) {
      close(pipe_fds[0]);
      RoundLog log(path);
      for (std::int64_t number = first;; ++number) {
        if (log.append(round_numbered(number))) {
          if (write(pipe_fds[1], &number, sizeof number) != sizeof number) {
            _exit(1);
          }
        }
      }
    }
    close(pipe_fds[1]);
    usleep(static_cast<useconds_t>(random() % 3000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::int64_t number = 0;
    while (read(pipe_fds[0], &number, sizeof number) == sizeof number) {
      reported.insert(number);
      next = number + 1;
    }
    close(pipe_fds[0]);
    next += 1000;
  }
  const std::vector<std::string> lines = lines_of(content(path));
  std::set<std::int64_t> present;
  int torn = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (const auto round = parse_record(lines[i])) {
      present.insert(round->time);
    } else {
      ++torn;
    }
  }
  for (std::int64_t number : reported) {
    ASSERT_TRUE(present.count(number)) << "round " << number << " was reported written";
  }
  EXPECT_LE(torn, 200);  // one per kill at the very most
  RoundLog reader(path);
  reader.catch_up();
  EXPECT_EQ(reader.statistics().of(SettingKey{4, 10, "normal"}).played, static_cast<int>(present.size()));
  EXPECT_EQ(reader.skipped_lines(), torn);
}

}  // namespace

namespace {

// Whatever stands in the log's place, a game neither waits nor loses a
// round without saying so: only a regular file is ever written or read.
TEST(RoundLog, OnlyARegularFileIsALog) {
  const Folder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  const std::string devices[] = {"/dev/null", "/dev/zero", "/dev/tty"};
  std::vector<std::string> places = {folder / "fifo"};
  for (const std::string& device : devices) {
    const std::string link = folder / ("link-" + fs::path(device).filename().string());
    fs::create_symlink(device, link);
    places.push_back(link);
  }
  for (const std::string& place : places) {
    RoundLog log(place);
    log.catch_up();
    EXPECT_EQ(log.statistics().settings().size(), 0U) << place;
    EXPECT_FALSE(log.append(round_numbered(1))) << place;
    EXPECT_EQ(log.pending(), 1U) << place;
    // /dev/tty may be missing where no terminal controls the tests.
    EXPECT_TRUE(log.problem().find("is not a regular file") != std::string::npos ||
                (place.find("tty") != std::string::npos && !log.problem().empty()))
        << place << ": " << log.problem();
  }
  // A link to a regular file is one.
  const std::string real = folder / "rounds";
  fs::create_symlink(real, folder / "link-rounds");
  RoundLog linked(folder / "link-rounds");
  EXPECT_TRUE(linked.append(round_numbered(1)));
  EXPECT_EQ(lines_of(content(real)).size(), 2U);
}

// Of the rounds numbered 1 to n, those won.
int won_of_first(int n) { return n - n / 3; }

constexpr int page = 4096;

// A read racing a cut may be handed a page the cut took away, holding zeros
// past where its writer had got to: one line spanning it is damaged, and the
// few within it are lost; a read may meet that more than once. Whether played and won fit rounds 1 to a, then
// b to c, with fewer than most_lost between.
bool a_run_with_one_page_lost(int played, int won, int most_lost) {
  for (int a = 0; a <= played; ++a) {
    for (int lost = 1; lost <= most_lost; ++lost) {
      const int b = a + lost + 1;
      const int c = b + (played - a) - 1;
      if (won_of_first(a) + won_of_first(c) - won_of_first(b - 1) == won) {
        return true;
      }
    }
  }
  return false;
}

// Another copy shortening the log while it is read can never end the game.
TEST(RoundLog, ALogShortenedWhileItIsReadEndsNothing) {
  const Folder folder;
  const std::string path = folder / "rounds";
  // Long enough to be read in pieces on threads; the cuts, not the bytes,
  // are what the reads must meet.
  const int rounds = 60000;
  const std::string text = numbered_log(rounds);
  ASSERT_GT(text.size(), 4u << 20);
  std::ofstream(path, std::ios::binary) << text;
  const pid_t shortener = fork();
  if (shortener == 0) {
    for (int i = 0; i < 200; ++i) {
      truncate(path.c_str(), 4096);
      std::ofstream(path, std::ios::binary | std::ios::app) << text.substr(4096);
    }
    _exit(0);
  }
  // The file is always a start of the text: the lines wholly within its
  // first 4096 bytes are always there, and no more than all can be read.
  const int always_there = static_cast<int>(std::count(text.begin(), text.begin() + 4096, '\n')) - 1;
  const int most_lost = page / static_cast<int>(format_record(round_numbered(1)).size()) + 2;
  int reads = 0;
  int status = 0;
  while (waitpid(shortener, &status, WNOHANG) == 0) {
    RoundLog log(path);
    log.catch_up();
    ++reads;
    const SettingStatistics figures = log.statistics().of(SettingKey{4, 10, "normal"});
    ASSERT_GE(figures.played, always_there);
    ASSERT_LE(figures.played, rounds);
    // Rounds n = 1, 2, ... in order, those of n divisible by 3 lost: what was
    // read is a run of whole lines from the start.
    const int damaged = log.skipped_lines();
    if (damaged == 0) {
      ASSERT_EQ(figures.won, won_of_first(figures.played)) << figures.played;
    } else if (damaged == 1) {
      ASSERT_TRUE(a_run_with_one_page_lost(figures.played, figures.won, most_lost))
          << figures.played << " " << figures.won;
    } else {
      // A read may meet the cut more than once: each run lost moves the
      // rounds won off the whole run's by no more than its length.
      ASSERT_LE(figures.won, figures.played);
      ASSERT_LE(std::abs(figures.won - won_of_first(figures.played)), damaged * most_lost)
          << figures.played << " " << figures.won << " " << damaged;
    }
  }
  EXPECT_GT(reads, 0);
}

// A write cut short at any byte of a line, then allowed: the round is in the
// log once, and no line is damaged.
TEST(RoundLog, AShortWriteAtEveryByteIsCompletedOnce) {
  const Folder folder;
  const std::string path = folder / "rounds";
  {
    RoundLog log(path);
    ASSERT_TRUE(log.append(round_numbered(1)));
  }
  const std::size_t line = format_record(round_numbered(2)).size();
  for (std::size_t cut = 0; cut <= line; ++cut) {
    const std::string before = content(path);
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlimit cut_short{before.size() + cut, limit.rlim_max};
      setrlimit(RLIMIT_FSIZE, &cut_short);
      RoundLog log(path);
      RoundRecord record = round_numbered(2);
      record.time = 1000 + static_cast<std::int64_t>(cut);  // another round, with a line as long
      const bool written = log.append(record);
      // Only the line's end missing: the round is there, and said to be.
      log.catch_up();
      const bool says_so = farewell_of(log).find("without its line end") != std::string::npos;
      if (says_so != (cut + 1 == line) || log.skipped_lines() != 0) {
        _exit(4);
      }
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(written != (cut == line) ? 2 : log.flush() ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cut at " << cut << ": " << status;
    RoundLog reader(path);
    reader.catch_up();
    ASSERT_EQ(reader.statistics().of(SettingKey{4, 10, "normal"}).played, static_cast<int>(cut) + 2)
        << "cut at " << cut;
    ASSERT_EQ(reader.skipped_lines(), 0) << "cut at " << cut;
  }
}

// A long log is read and parsed in pieces at once, and checked for replays
// on several threads; the figures are what one pass in order gives: the
// streaks run across the pieces, and a game ID played again far down the
// log is a replay. A last line still being written waits for its end.
TEST(RoundLog, ALongLogCountsAsOnePassInOrder) {
  const Folder folder;
  const std::string path = folder / "rounds";
  std::string text = format_header();
  for (std::int64_t number = 1; number <= 120000; ++number) {
    RoundRecord record = round_numbered(number);
    record.won = number % 7 != 0 && number % 1000 < 990;
    record.turns_used = record.won ? 1 + static_cast<int>(number % 10) : 10;
    record.guesses.assign(static_cast<std::size_t>(record.turns_used), Guess{1, 1, 2, 2});
    record.id = format_game_id(GameId(4, 10, static_cast<std::uint32_t>(number % 80000 + 1)));
    std::string line = format_record(record);
    if (number % 4999 == 0) {
      line = "damaged " + line;
    }
    text += line;
  }
  ASSERT_GT(text.size(), 8U << 20);
  RoundRecord last = round_numbered(120001);
  last.id = format_game_id(GameId(4, 10, 90000));
  const std::string last_line = format_record(last);
  // The reference: the same lines read as a log that grows a little at a
  // time, each catch-up on one thread.
  const std::string grown = folder / "grown";
  RoundLog reference(grown);
  const std::string whole = text + last_line;
  for (std::size_t at = 0; at < whole.size(); at += 100000) {
    std::ofstream(grown, std::ios::binary | std::ios::app) << whole.substr(at, 100000);
    reference.catch_up();
  }
  std::ofstream(path, std::ios::binary) << text << last_line.substr(0, 40);
  RoundLog log(path);
  log.catch_up();
  EXPECT_EQ(log.skipped_lines(), 24 + 1);
  std::ofstream(path, std::ios::binary | std::ios::app) << last_line.substr(40);
  log.catch_up();
  const SettingStatistics got = log.statistics().of(SettingKey{4, 10, "normal"});
  const SettingStatistics want = reference.statistics().of(SettingKey{4, 10, "normal"});
  EXPECT_EQ(reference.skipped_lines(), 24);
  EXPECT_EQ(got.played, want.played);
  // A third of the lines replay an ID of the first two thirds.
  EXPECT_GT(got.played, 79990);
  EXPECT_LT(got.played, 80010);
  EXPECT_EQ(got.won, want.won);
  EXPECT_EQ(got.current_streak, want.current_streak);
  EXPECT_EQ(got.best_streak, want.best_streak);
  EXPECT_EQ(got.wins_by_turns, want.wins_by_turns);
  EXPECT_EQ(log.skipped_lines(), 24);
  EXPECT_TRUE(log.statistics().seen(format_game_id(GameId(4, 10, 90000))));
  EXPECT_TRUE(log.statistics().seen(format_game_id(GameId(4, 10, 1))));
  EXPECT_FALSE(log.statistics().seen(format_game_id(GameId(4, 10, 90001))));
  // On one processor and on two the log is read in waves of pieces, one
  // after another: the figures are the same.
  for (const int processors : {1, 2}) {
    const pid_t child = fork();
    if (child == 0) {
      cpu_set_t allowed;
      CPU_ZERO(&allowed);
      for (int cpu = 0; cpu < processors; ++cpu) {
        CPU_SET(cpu, &allowed);
      }
      if (sched_setaffinity(0, sizeof allowed, &allowed) != 0) {
        _exit(99);
      }
      RoundLog again(path);
      again.catch_up();
      const SettingStatistics read = again.statistics().of(SettingKey{4, 10, "normal"});
      _exit(read.played == want.played && read.won == want.won && read.current_streak == want.current_streak &&
                    read.best_streak == want.best_streak && read.wins_by_turns == want.wins_by_turns &&
                    again.skipped_lines() == 24
                ? 0
                : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << processors << " processors: " << status;
  }
}

// A line dated in the future is damaged: it must not freeze the days
// counted for the code of the day.
TEST(RoundLog, ALineFromTheFutureIsDamaged) {
  const Folder folder;
  const std::string path = folder / "rounds";
  RoundRecord future = round_numbered(1);
  future.time = 4102444800;  // 2100-01-01
  future.mode = daily_mode;
  future.date = "2099-12-31";
  RoundRecord today = round_numbered(2);
  today.time = static_cast<std::int64_t>(std::time(nullptr));
  today.mode = daily_mode;
  today.date = "2026-12-18";
  today.won = true;
  // Played now, but dated by its code in the future.
  RoundRecord future_date = round_numbered(3);
  future_date.time = today.time;
  future_date.mode = daily_mode;
  future_date.date = "2099-12-30";
  std::ofstream(path, std::ios::binary) << format_header() << format_record(future) << format_record(future_date)
                                        << format_record(today);
  RoundLog log(path);
  log.catch_up();
  EXPECT_EQ(log.skipped_lines(), 2);
  const SettingStatistics daily = log.statistics().of(SettingKey{4, 10, daily_mode});
  EXPECT_EQ(daily.played, 1);
  EXPECT_EQ(daily.last_day, day_number("2026-12-18"));
}

// A log put in the place of the one read (as a sync tool or a restore
// does) is read afresh: its figures alone, never mixed with the old file's.
TEST(RoundLog, ALogReplacedUnderASessionIsReadAfresh) {
  const Folder folder;
  const std::string path = folder / "rounds";
  const auto write_log = [](const std::string& where, int rounds, bool won) {
    std::string text = format_header();
    for (int round = 1; round <= rounds; ++round) {
      RoundRecord record = round_numbered(round);
      record.won = won;
      record.turns_used = won ? 3 : 10;
      record.guesses.assign(static_cast<std::size_t>(record.turns_used), Guess{1, 1, 2, 2});
      text += format_record(record);
    }
    std::ofstream(where, std::ios::binary) << text;
  };
  write_log(path, 50, false);
  RoundLog log(path);
  log.catch_up();
  ASSERT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, 50);
  // A longer file than the first: its size alone does not tell.
  write_log(folder / "restored", 120, true);
  ASSERT_GT(fs::file_size(folder / "restored"), fs::file_size(path));
  ASSERT_EQ(std::rename((folder / "restored").c_str(), path.c_str()), 0);
  log.catch_up();
  const SettingStatistics figures = log.statistics().of(SettingKey{4, 10, "normal"});
  EXPECT_EQ(figures.played, 120);
  EXPECT_EQ(figures.won, 120);
  EXPECT_EQ(figures.best_streak, 120);
}

int threads_now() {
  int threads = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
    static_cast<void>(entry);
    ++threads;
  }
  return threads;
}

// A short log starts no thread to read it ahead: it is read, whole, when
// first asked.
TEST(RoundLog, AShortLogIsReadWhenAskedWithNoThread) {
  const Folder folder;
  const std::string path = folder / "rounds";
  std::ofstream(path, std::ios::binary) << numbered_log(100);
  const int before = threads_now();
  RoundLog log(path);
  log.read_ahead();
  EXPECT_EQ(threads_now(), before);
  EXPECT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, 0);
  log.catch_up();
  EXPECT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, 100);
}

// A long log is read on as many threads as there are processors the game
// may use, as taskset or a container leaves them, not all the machine has.
TEST(RoundLog, ThreadsAreSizedToTheProcessorsAllowed) {
  const Folder folder;
  const std::string path = folder / "rounds";
  std::string text = format_header();
  for (std::int64_t number = 1; number <= 150000; ++number) {
    RoundRecord record = round_numbered(number);
    record.id = format_game_id(GameId(4, 10, static_cast<std::uint32_t>(number)));
    text += format_record(record);
  }
  std::ofstream(path, std::ios::binary) << text;
  const pid_t child = fork();
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) {
      _exit(99);
    }
    std::atomic<bool> reading{true};
    std::atomic<int> most{0};
    std::thread watcher([&] {
      while (reading) {
        most = std::max(most.load(), threads_now());
      }
    });
    RoundLog log(path);
    log.catch_up();
    reading = false;
    watcher.join();
    const bool all = log.statistics().of(SettingKey{4, 10, "normal"}).played == 150000;
    // This thread, the watcher, and one more at the most.
    _exit(!all ? 98 : most <= 3 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

struct HeaderCase {
  std::string name;
  std::string text;
  bool left_alone;      // neither read nor written
  std::string problem;  // what reading it says
  int rounds;           // read from it
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class Headers : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Headers, AreReadOrLeftAlone) {
  const HeaderCase& c = GetParam();
  const Folder folder;
  const std::string path = folder / "rounds";
  std::ofstream(path, std::ios::binary) << c.text;
  RoundLog log(path);
  log.catch_up();
  EXPECT_EQ(log.skipped_lines(), 0);
  EXPECT_EQ(log.statistics().of(SettingKey{4, 10, "normal"}).played, c.rounds);
  EXPECT_NE(log.read_problem().find(c.problem), std::string::npos) << log.read_problem();
  EXPECT_EQ(log.append(round_numbered(7)), !c.left_alone);
  if (c.left_alone) {
    EXPECT_EQ(content(path), c.text);
  } else {
    const std::string ended = c.text.back() == '\n' ? c.text : c.text + "\n";
    EXPECT_EQ(content(path), ended + format_record(round_numbered(7)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Headers,
    ::testing::Values(
        HeaderCase{"newer_version", "kolorwright rounds 2\n" + format_record(round_numbered(1)) +
                                        format_record(round_numbered(2)),
                   true, "is of a newer format (version 2)", 0},
        HeaderCase{"carriage_return", "kolorwright rounds 2\r\n" + format_record(round_numbered(1)), true,
                   "begins with a header this program cannot read", 0},
        HeaderCase{"twenty_digit_version", "kolorwright rounds 99999999999999999999\n", true,
                   "begins with a header this program cannot read", 0},
        HeaderCase{"header_without_its_line_end", "kolorwright rounds 1", false, "", 0},
        HeaderCase{"header_and_a_round", format_header() + format_record(round_numbered(1)), false, "", 1}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

}  // namespace
