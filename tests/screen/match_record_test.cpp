#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plain_run.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

namespace fs = std::filesystem;
using plain_run_support::Outcome;
using plain_run_support::PlainRun;

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string log_of(const std::string& home) {
  std::ifstream in(home + "/kolorwright/rounds");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two players' match of two rounds, line by line: the first names first,
// each code typed twice, the breaker's guesses after it. The maker of the
// first round breaks in one turn, the other in two.
std::string match_script(const std::string& first, const std::string& second) {
  return first + "\n" + second + "\nn\nn\n" + "rgby\nrgby\nrrrr\nrgby\n" + "wwww\nwwww\nwwww\n";
}

// The same two names, whichever seat each takes first, add to one record:
// kept in the log with the rounds, said before the second match and at
// each end, and shown by --stats as each one's figures.
TEST(MatchRecord, TheSameTwoNamesAddToOneRecordWhicheverSeatFirst) {
  const PlainRun plain;
  const Outcome first = plain.run({"--plain", "--versus=2"}, match_script("Ann", "Bob"));
  ASSERT_TRUE(exited_with(first.status, 0)) << first.error;
  // Bob broke Ann's code in 2 and Ann Bob's in 1: Ann scores 2, Bob 1.
  EXPECT_TRUE(holds(first.out, "\nAnn 2, Bob 1: Ann wins the match.\nSo far, Ann and Bob: 1 match, Ann won 1, Bob won 0; "
                               "2 rounds, Ann won 1, Bob won 1. Ann broke 1 of Bob's 1 code, in 1.0 turns on "
                               "average; Bob broke 1 of Ann's 1 code, in 2.0 turns on average.\n"))
      << first.out;
  const std::string log = log_of(plain.home());
  EXPECT_TRUE(holds(log, " maker=Ann breaker=Bob match=")) << log;
  EXPECT_TRUE(holds(log, " maker=Bob breaker=Ann match=")) << log;

  // Bob first now: Ann breaks in 2, Bob in 1; Bob scores 2, Ann 1.
  const Outcome second = plain.run({"--plain", "--versus=2"}, match_script("Bob", "Ann"));
  ASSERT_TRUE(exited_with(second.status, 0)) << second.error;
  EXPECT_TRUE(holds(second.out, "So far, Ann and Bob: 1 match, Ann won 1, Bob won 0; 2 rounds")) << second.out;
  EXPECT_LT(second.out.find("So far, Ann and Bob: 1 match"), second.out.find("Round 1 of 2: Ann breaks the code of Bob."));
  const std::string record = "So far, Ann and Bob: 2 matches, Ann won 1, Bob won 1; 4 rounds, Ann won 2, Bob won 2. "
                             "Ann broke 2 of Bob's 2 codes, in 1.5 turns on average; Bob broke 2 of Ann's 2 codes, "
                             "in 1.5 turns on average.\n";
  EXPECT_TRUE(holds(second.out, "\nBob 2, Ann 1: Bob wins the match.\n" + record)) << second.out;

  const Outcome figures = plain.run({"--stats"}, "");
  EXPECT_EQ(figures.out,
            "Head to head:\n"
            "  Ann and Bob: 2 matches, Ann won 1, Bob won 1; 4 rounds, Ann won 2, Bob won 2\n"
            "    Ann broke 2 of Bob's 2 codes, in 1.5 turns on average\n"
            "    Bob broke 2 of Ann's 2 codes, in 1.5 turns on average\n");
  // Unnamed players have no record: their rounds are nobody's.
  const Outcome unnamed = plain.run({"--plain", "--versus=2"}, match_script("", ""));
  ASSERT_TRUE(exited_with(unnamed.status, 0)) << unnamed.error;
  EXPECT_FALSE(holds(unnamed.out, "So far")) << unnamed.out;
  EXPECT_EQ(plain.run({"--stats"}, "").out, figures.out);
}

// A name from outside with controls, the log's separators or a great
// length: made visible, the log's line stays one line of its fields, and
// the record reads it back.
TEST(MatchRecord, HostileNamesAreKeptVisibleAndApartFromTheLinesSeparators) {
  const PlainRun plain;
  const std::string hostile = "\x1b[31mE=v,e %";
  const std::string long_name(500, 'L');
  const Outcome run = plain.run({"--plain", "--versus=2"}, match_script(hostile, long_name));
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  const std::string log = log_of(plain.home());
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
  std::istringstream lines(log);
  int rounds = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!holds(line, " mode=versus ")) {
      continue;
    }
    ++rounds;
    const std::size_t at = line.find(" maker=");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string name = line.substr(at + 7, line.find(' ', at + 7) - at - 7);
    EXPECT_EQ(name.find_first_of("=,"), std::string::npos) << name;
    EXPECT_LT(line.size(), 400U) << line;
  }
  EXPECT_EQ(rounds, 2);
  const Outcome figures = plain.run({"--stats"}, "");
  EXPECT_EQ(figures.error.find("damaged"), std::string::npos) << figures.error;
  EXPECT_EQ(figures.out.find('\x1b'), std::string::npos) << figures.out;
  EXPECT_TRUE(holds(figures.out, "E=v,e %")) << figures.out;
  EXPECT_TRUE(holds(figures.out, ": 1 match, ")) << figures.out;
}

// The match's panel shows the two players' record so far, from the log.
TEST(MatchRecord, ThePanelShowsTheRecordSoFar) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  {
    std::ofstream log(terminal.data_home() + "/kolorwright/rounds");
    log << "kolorwright rounds 1\n";
    // Two matches, each player first in one: Bob wins both (Ann 3, Bob 11;
    // Ann 1, Bob 2), and Ann wins one round of the four.
    for (const char* line :
         {"maker=Ann breaker=Bob match=1.1/2 code=RGBY guesses=RRRR,GGGG,RGBY result=won used=3",
          "maker=Bob breaker=Ann match=1.1/2 code=RGBY guesses=RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR "
          "result=lost used=10",
          "maker=Bob breaker=Ann match=2.2/2 code=RGBY guesses=RRRR,RGBY result=won used=2",
          "maker=Ann breaker=Bob match=2.2/2 code=RGBY guesses=RGBY result=won used=1"}) {
      log << "2026-12-18T10:00:00Z pegs=4 turns=10 mode=versus assisted=no " << line << "\n";
    }
  }
  terminal.start_program({"--versus=2"});
  ASSERT_TRUE(begin_named_match(terminal, "Bob", "Ann"));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Bob, your code for Ann: 0 of 4 typed"));
  terminal.type("rgby");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Again, to be sure: 0 of 4 typed"));
  terminal.type("rgby");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for([&] { return holds(terminal.screen_text(), "Bob makes"); })) << terminal.screen_text();
  terminal.settle();
  const std::string screen = terminal.screen_text();
  EXPECT_TRUE(holds(screen, "Matches so far:")) << screen;
  EXPECT_TRUE(holds(screen, "Ann 0, Bob 2")) << screen;
  EXPECT_TRUE(holds(screen, "Rounds so far:")) << screen;
  EXPECT_TRUE(holds(screen, "Ann 1, Bob 3")) << screen;
  // Broken: no figure pooled from both players, the record still whole.
  terminal.type("rgby");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win!"));
  terminal.settle();
  const std::string ended = terminal.screen_text();
  EXPECT_FALSE(holds(ended, "Played")) << ended;
  EXPECT_TRUE(holds(ended, "Ann 0, Bob 2")) << ended;
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
