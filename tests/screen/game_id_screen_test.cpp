#include <filesystem>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_id.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "secret_code.h"

namespace {

Code revealed_code(const PtyTerminal& terminal) {
  Code code;
  for (int column : {23, 27, 31, 35}) {
    const int colour = terminal.cell(1, column).foreground;
    code.push_back(colour == white ? 6 : colour);
  }
  return code;
}

// The real program plays the codes the ID names, round after round, and
// shows each round's own ID.
TEST(GameIds, TheSameIdPlaysTheSameCodes) {
  PtyTerminal terminal;
  LaunchOptions options;
  options.environment = {{"LC_ALL", "C"}};
  terminal.start_program({"--game=4-10-0000001r"}, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  ASSERT_TRUE(terminal.wait_for_text(17, 40, "Game 4-10-0000001R"));
  // State 1 draws 1 1 5 3, then 4 2 1 5.
  terminal.type("rrmy");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!"));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("y");
  SecretCode draws(4, 1);
  draws.generate();
  const std::string second = format_game_id(GameId{4, 10, draws.engine().state()});
  ASSERT_TRUE(terminal.wait_for_text(17, 40, "Game " + second)) << terminal.screen_text();
  terminal.type("bgrm");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!"));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  const std::string& out = terminal.output();
  EXPECT_NE(out.find("Kolorwright 4-10-0000001R, 4 pegs: won 1/10\r\nXXXX\r\n"), std::string::npos);
  EXPECT_NE(out.find("Kolorwright " + second + ", 4 pegs: won 1/10\r\nXXXX\r\n"), std::string::npos);
}

struct BadIdCase {
  std::vector<std::string> arguments;
  std::string message;
};

void PrintTo(const BadIdCase& c, std::ostream* out) {
  for (std::size_t i = 0; i < c.arguments.size(); ++i) {
    *out << (i == 0 ? "" : " ") << c.arguments[i];
  }
}

class BadIds : public ::testing::TestWithParam<BadIdCase> {};

// Refused before curses mode, with a message and the usage line.
TEST_P(BadIds, RefusedWithAMessageAndStatusOne) {
  PtyTerminal terminal;
  terminal.start_program(GetParam().arguments);
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  EXPECT_EQ(terminal.error_output(),
            "kolorwright: " + GetParam().message + "\nusage: kolorwright [-c code_length] [-g guesses]\n");
  EXPECT_EQ(terminal.bytes_received(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadIds,
    ::testing::Values(
        BadIdCase{{"--game=4-10-0000001D"},
                  "'4-10-0000001D' is not a game ID: it is mistyped: its check character does not match"},
        BadIdCase{{"-i", "4-10"}, "'4-10' is not a game ID: a game ID reads like 4-10-0000001R"},
        BadIdCase{{"--game=4-10-0000001R", "-c", "5"}, "game 4-10-0000001R has 4 pegs, not 5"},
        BadIdCase{{"-g", "12", "--game=4-10-0000001R"}, "game 4-10-0000001R has 10 turns, not 12"},
        BadIdCase{{"--game=4-10-0000001R", "--daily"},
                  "--game and --daily name different codes; give one of them"}));

TEST(GameIds, OptionsThatAgreeWithTheIdArePlayed) {
  PtyTerminal terminal;
  terminal.start_program({"-c", "4", "--game=4-10-0000001R", "-g", "10"});
  EXPECT_TRUE(terminal.wait_for_text(17, 40, "Game 4-10-0000001R"));
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// Two daily games on one date: the same code, and the second is practice,
// said at the start and recorded as such.
TEST(Daily, SameCodeAndASecondGameIsPractice) {
  char folder[] = "/tmp/kolorwright-daily-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::vector<Code> codes;
  for (int game = 0; game < 2; ++game) {
    PtyTerminal terminal;
    LaunchOptions options;
    options.environment = {{"XDG_DATA_HOME", folder}, {"LC_ALL", "C"}};
    terminal.start_program({"--daily", "-g", "1", "--share-only"}, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
    EXPECT_EQ(terminal.text(game == 0 ? 17 : 15, 40, 6), "Daily ") << terminal.screen_text();
    if (game == 1) {
      // The day's code again is practice, and a replay from the start.
      EXPECT_EQ(terminal.text(16, 40, 8), "practice");
      EXPECT_EQ(terminal.text(17, 40, 6), "replay");
    }
    // Any guess the first time; the second time one that differs from the
    // code the first game revealed in every peg.
    const Code typed = game == 0 ? Code{1, 1, 1, 1} : wrong_guess(codes[0]);
    terminal.type(keys_for(typed));
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
    terminal.settle();
    // The day's code played again is a replay, which counts in no figure.
    EXPECT_EQ(terminal.text(6, 40, 9) == "A replay:", game == 1) << terminal.screen_text();
    codes.push_back(revealed_code(terminal));
    terminal.type("n");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
    EXPECT_EQ(terminal.error_output().find("already played") != std::string::npos, game == 1)
        << terminal.error_output();
    // Only the share block: the date, the result, the marks.
    const std::string& out = terminal.output();
    const std::size_t block = out.find("Kolorwright daily ");
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(out.find("Round 1"), std::string::npos);
    EXPECT_NE(out.find(codes.back() == typed ? ": won 1/1" : ": lost 1/1", block), std::string::npos) << out;
  }
  EXPECT_EQ(codes[0], codes[1]);
  std::ifstream log(std::string(folder) + "/kolorwright/rounds");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(" mode=daily "), std::string::npos);
  EXPECT_NE(text.find(" mode=daily-practice "), std::string::npos);
  std::filesystem::remove_all(folder);
}

// Each round of a session gets a block of its own, a blank line apart, and
// nothing else is printed.
TEST(GameIds, ShareOnlyPrintsABlockARoundWithABlankLineBetween) {
  const std::string id = format_game_id(GameId{4, 1, 1});
  PtyTerminal terminal;
  LaunchOptions options;
  options.environment = {{"LC_ALL", "C"}};
  terminal.start_program({"--game=" + id, "--share-only"}, options);
  const std::vector<Code> codes = codes_of(1, 4, 2);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(terminal.wait_for(
        [&] { return terminal.text(1, 5, 11) == "Kolorwright" && new_round_shown(terminal); }));
    terminal.type(keys_for(wrong_guess(codes[static_cast<std::size_t>(round)])));
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
    terminal.type(round == 0 ? "y" : "n");
  }
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  SecretCode draws(4, 1);
  draws.generate();
  const std::string second = format_game_id(GameId{4, 1, draws.engine().state()});
  const std::string& out = terminal.output();
  const std::size_t first_block = out.find("Kolorwright " + id + ", 4 pegs: lost 1/1\r\n");
  ASSERT_NE(first_block, std::string::npos) << out;
  // The end of the line of marks after the block's first line.
  const std::size_t after_marks = out.find("\r\n", out.find("\r\n", first_block) + 2);
  ASSERT_NE(after_marks, std::string::npos);
  EXPECT_EQ(out.substr(after_marks, 4 + 12 + second.size()), "\r\n\r\nKolorwright " + second) << out;
  EXPECT_EQ(out.find("Round 1"), std::string::npos);
}

// A game ID played again is a replay: recorded, said so, shared as one,
// and counted in no figure.
TEST(GameIds, AReplayCountsInNoFigure) {
  char folder[] = "/tmp/kolorwright-replay-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string id = format_game_id(GameId{4, 1, 1});
  for (int game = 0; game < 2; ++game) {
    PtyTerminal terminal;
    LaunchOptions options;
    options.environment = {{"XDG_DATA_HOME", folder}, {"LC_ALL", "C"}};
    terminal.start_program({"--game=" + id, "--share-only"}, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type(keys_for(codes_of(1, 4, 1)[0]));
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
    terminal.settle();
    EXPECT_EQ(terminal.text(6, 40, 9) == "A replay:", game == 1) << terminal.screen_text();
    terminal.type("n");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
    EXPECT_EQ(terminal.output().find("won 1/1 (replay)") != std::string::npos, game == 1) << terminal.output();
  }
  PtyTerminal report;
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", folder}};
  report.start_program({"--stats"}, options);
  EXPECT_TRUE(exited_with(report.wait_exit(), 0));
  EXPECT_NE(report.output().find("played 1, won 1"), std::string::npos) << report.output();
  std::filesystem::remove_all(folder);
}

// The README's own example: the results through a pipe, or into a file,
// while the game is played on the terminal.
TEST(Sharing, ThroughAPipeOrIntoAFileWhileTheTerminalPlays) {
  const std::string id = format_game_id(GameId{4, 1, 1});
  for (const std::string& into : {std::string("| cat >"), std::string(">")}) {
    char name[] = "/tmp/kolorwright-shared-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    PtyTerminal terminal;
    terminal.start_command(
        {"/bin/sh", "-c", "\"$0\" --share-only --game=" + id + " " + into + " " + name, PtyTerminal::program()});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << into;
    terminal.type(keys_for(wrong_guess(codes_of(1, 4, 1)[0])));
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
    terminal.type("n");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0)) << into;
    EXPECT_EQ(terminal.error_output(), "");
    EXPECT_TRUE(restored(terminal));
    std::ifstream file(name);
    const std::string shared((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string header = "Kolorwright " + id + ", 4 pegs: lost 1/1\n";
    EXPECT_EQ(shared.substr(0, header.size()), header) << into << shared;
    // Only the results: nothing of the screen went there.
    EXPECT_EQ(shared.find('\x1b'), std::string::npos) << into;
    std::remove(name);
  }
}

}  // namespace
