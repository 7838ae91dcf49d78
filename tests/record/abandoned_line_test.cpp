/*
 * Checks the line a game leaves when it ends mid-round, by comparing every byte of the log
 * afterwards. The parameterised test prepares and writes the line by plain calls, once for each
 * starting content. The signal test does the same from a SIGTERM handler in a forked child while
 * the prepared line keeps changing. In both, the prepare call must come first, since the write
 * call takes no arguments and depends on what was prepared.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <csignal>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "abandoned_line.h"
#include "round_record.h"

namespace {

struct LeftLineCase {
  std::string name;
  std::string before;  // the log as the handler finds it
  std::string after;   // and as it leaves it
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the struct's raw bytes.
void PrintTo(const LeftLineCase& c, std::ostream* out) { *out << c.name; }

class LeftLines : public ::testing::TestWithParam<LeftLineCase> {};

const std::string line = "2026-12-19T01:02:03Z pegs=4 turns=10 mode=normal result=left used=1\n";

// The handler's line starts on a line of its own, and goes only where the
// game itself would write.
TEST_P(LeftLines, GoWhereTheGameWouldWriteOnALineOfTheirOwn) {
  const LeftLineCase& c = GetParam();
  char name[] = "/tmp/kolorwright-left-XXXXXX";
  const std::string folder = mkdtemp(name);
  const std::string path = folder + "/rounds";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the handler's code opens it.
  std::ofstream(path, std::ios::binary) << c.before;
  prepare_abandoned_line(path, format_header(), line);
  write_abandoned_line();
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), c.after);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftLines,
    ::testing::Values(
        LeftLineCase{"empty", "", format_header() + line},
        LeftLineCase{"whole_lines", format_header() + "a\n", format_header() + "a\n" + line},
        LeftLineCase{"a_torn_last_line", format_header() + "a\ntorn", format_header() + "a\ntorn\n" + line},
        LeftLineCase{"no_header_yet", "a\n", "a\n" + line},
        LeftLineCase{"a_newer_format", "kolorwright rounds 2\na\n", "kolorwright rounds 2\na\n"},
        LeftLineCase{"a_later_version_of_two_digits", "kolorwright rounds 10\n", "kolorwright rounds 10\n"},
        LeftLineCase{"a_header_that_cannot_be_read", "kolorwright rounds x\n", "kolorwright rounds x\n"}),
    [](const ::testing::TestParamInfo<LeftLineCase>& info) { return info.param.name; });

// A signal that ends the game while the line is prepared anew after a turn
// writes one whole line, the one before or the one after, never a mix.
TEST(LeftLine, ASignalWhileTheLineChangesWritesAWholeOne) {
  char name[] = "/tmp/kolorwright-left-XXXXXX";
  const std::string folder = mkdtemp(name);
  const std::string path = folder + "/rounds";
  const std::string one = "2026-12-19T01:02:03Z pegs=4 turns=10 mode=normal result=left used=1\n";
  // Twelve bytes longer than the other line, so new text paired with an old length, or the
  // reverse, would show in the file.
  const std::string other = "2026-12-19T01:02:04Z pegs=5 turns=12 mode=hard result=left used=11 assisted=yes\n";
  std::mt19937 random(45);
  for (int run = 0; run < 300; ++run) {
    // Each run starts without a log, so the expected content is exactly the header and one line.
    std::filesystem::remove(path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGTERM, [](int) {
        write_abandoned_line();
        _exit(0);
      });
      for (unsigned turn = 0;; ++turn) {
        prepare_abandoned_line(path, format_header(), turn % 2 == 0 ? one : other);
        // The byte goes out only after the first prepare, so the parent's signal can't arrive
        // before there is a line to write.
        if (turn == 0 && (write(ready[1], "r", 1) != 1 || close(ready[1]) != 0)) {
          _exit(1);
        }
      }
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Waits 100 to 999 microseconds, so that the signal lands at different points of the child's
    // loop.
    usleep(static_cast<useconds_t>(100 + random() % 900));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string written = text.str();
    EXPECT_TRUE(written == format_header() + one || written == format_header() + other) << run << ": " << written;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
