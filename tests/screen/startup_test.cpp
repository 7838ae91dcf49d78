/*
 * Runs the game on a pseudo-terminal and checks how it starts and how it ends: the boxed board,
 * the refusal of small terminals, bad arguments and bad settings, and the terminal given back at
 * exit. A typical test starts a child, waits for text that proves the board is up, types keys,
 * then takes the exit status and compares the screen, the error output and the bytes received.
 * Settling before cells are read keeps a half-drawn screen from being judged. The random
 * interrupts skip the wait for the board, since they aim at the moments before it. Settings files
 * have to be written before the start, because the program reads them as it comes up.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "board_geometry.h"
#include "game.h"
#include "test_session.h"
#include "signals.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "window_names.h"

namespace {

// The border of a window on the screen, and blanks inside it.
::testing::AssertionResult boxed(const PtyTerminal& terminal, const WindowBox& box,
                                 bool blank_inside) {
  // Both edges are inclusive, hence the minus one: a box at top 0 with height 23 has its bottom
  // border on row 22.
  const int bottom = box.top + box.height - 1;
  const int right = box.left + box.width - 1;
  for (int row = box.top; row <= bottom; ++row) {
    for (int column = box.left; column <= right; ++column) {
      std::string expected = " ";
      const bool top_or_bottom = row == box.top || row == bottom;
      const bool side = column == box.left || column == right;
      // Corners are tested before edges, because a corner cell satisfies both conditions and would
      // otherwise be expected to be a plain line.
      if (top_or_bottom && side) {
        expected = row == box.top ? (column == box.left ? "┌" : "┐")
                                  : (column == box.left ? "└" : "┘");
      } else if (top_or_bottom) {
        expected = "─";
      } else if (side) {
        expected = "│";
      } else if (!blank_inside) {
        // Inside cells have no fixed content once the board has text, so without blank_inside just
        // the border is compared.
        continue;
      }
      const Cell cell = terminal.cell(row, column);
      if (cell.text != expected) {
        // The first mismatch ends the scan; the whole screen goes into the message, since one
        // wrong cell rarely explains itself.
        return ::testing::AssertionFailure()
               << box.name << " at (" << row << ", " << column << ") shows '" << cell.text
               << "', not '" << expected << "'\n"
               << terminal.screen_text();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Startup, SetUpShowsSevenEmptyBoxesAndNothingElse) {
  PtyTerminal terminal(24, 80);
  // The child builds the game without playing it, so the screen holds what the set-up alone draws.
  // It reports once that is done and then waits for a key, which keeps the windows up while the
  // parent reads them.
  terminal.start_child([] {
    TestGame game(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{});
    PtyTerminal::report("ready");
    wait_for_a_key();
    restore_terminal();
    return 0;
  });
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.reports() == "ready"; }));
  terminal.settle();
  for (const WindowBox& box : board_windows()) {
    EXPECT_TRUE(boxed(terminal, box, true));
  }
  for (int row = 0; row < 24; ++row) {
    // The windows cover 60 columns of rows 0 to 22. In those rows the check starts at column 60;
    // row 23 lies below the board and is checked from column 0.
    for (int column = row < 23 ? 60 : 0; column < 80; ++column) {
      ASSERT_EQ(terminal.cell(row, column).text, " ") << row << ", " << column;
    }
  }
  terminal.type("q");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

TEST(Startup, ProgramShowsTheBoxedBoardOnTheSmallestTerminal) {
  PtyTerminal terminal(23, 60);
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << terminal.screen_text();
  terminal.settle();
  // Until the first key the input window's lower border says which keys
  // type colours.
  const std::string invitation = " Keys r g y b m w type colors; ? help ";
  EXPECT_EQ(terminal.text(22, 2, static_cast<int>(invitation.size())), invitation);
  // The first key takes it away: the border is whole again.
  terminal.press("right");
  terminal.settle();
  for (const WindowBox& box : board_windows()) {
    // By now the windows hold the title and other text, so the insides are skipped and the borders
    // alone must be whole.
    EXPECT_TRUE(boxed(terminal, box, false));
  }
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

TEST(Startup, InterruptKeyRestoresTheTerminalAndExitsZero) {
  PtyTerminal terminal;
  start_with_two_fields(terminal);
  terminal.type("\x03");
  const int status = terminal.wait_exit();
  EXPECT_TRUE(exited_with(status, 0)) << status;
  EXPECT_TRUE(restored(terminal));
  EXPECT_EQ(terminal.error_output(), "");
  EXPECT_TRUE(terminal.cursor().visible);
}

// A closed standard input or output is no terminal: the game plays on the
// controlling terminal, as with a pipe, and records the round.
TEST(Startup, AClosedStandardInputOrOutputPlaysOnTheTerminal) {
  for (const char* closing : {"<&-", ">&-"}) {
    PtyTerminal terminal;
    // The shell binds the first argument after the command string to $0, here the program's path.
    // With exec the game replaces the shell and keeps its process id, so the status collected
    // below is the game's own, and the closed descriptor is passed on to it.
    terminal.start_command({"/bin/sh", "-c", std::string("exec \"$0\" -g 1 ") + closing, PtyTerminal::program()});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << closing << "\n" << terminal.screen_text();
    // Four letters fill a guess of four pegs, and with -g 1 that guess ends the round whether it
    // wins or loses. The question therefore comes for any secret code.
    terminal.type("wwww");
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again? ([Y]/n) ", 8000)) << closing;
    terminal.type("n");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0)) << closing;
    EXPECT_TRUE(restored(terminal)) << closing;
    std::ifstream log(terminal.data_home() + "/kolorwright/rounds");
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of a string.
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" used=1 "), std::string::npos) << closing << ": " << text;
  }
}

TEST(Startup, DecliningAnotherRoundRestoresTheTerminalAndExitsZero) {
  PtyTerminal terminal;
  terminal.start_program({"-g", "1"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("wwww");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again? ([Y]/n) ", 8000));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
  EXPECT_EQ(terminal.error_output(), "");
}

TEST(Startup, InterruptsAtRandomMomentsAlwaysLeaveTheTerminalRestored) {
  // The fixed seed gives the same sequence of random numbers each time, so a failing run number
  // can be tried again with the same delay.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> delay_us(0, 60000);
  for (int run = 0; run < 40; ++run) {
    PtyTerminal terminal;
    terminal.start_program({"-c", "6", "-g", "15"});
    // The first four runs wait 0, 50, 100 and 150 microseconds to hit the earliest start; the
    // later ones are spread over up to 60 milliseconds, to reach set-up and drawing as well.
    const int delay = run < 4 ? run * 50 : delay_us(random);
    usleep(static_cast<useconds_t>(delay));
    kill(terminal.pid(), SIGINT);
    const int status = terminal.wait_exit();
    ASSERT_NE(status, -1) << "run " << run << " after " << delay << " us did not end";
    EXPECT_TRUE(restored(terminal))
        << "run " << run << " after " << delay << " us";
    // Two endings are accepted. Death by the signal is fine if the terminal has not received a
    // byte yet; after that the game must catch the interrupt, restore the terminal and exit with
    // 0.
    if (WIFSIGNALED(status)) {
      // Only before curses mode starts may the default action end it.
      EXPECT_EQ(WTERMSIG(status), SIGINT);
      EXPECT_EQ(terminal.bytes_received(), 0U) << "run " << run << " after " << delay << " us";
    } else {
      EXPECT_TRUE(exited_with(status, 0)) << "run " << run << " status " << status;
    }
  }
}

struct SizeCase {
  int rows;
  int columns;
};

// GoogleTest finds this by overload lookup and uses it to print the parameter. Columns come first,
// as in the program's own message, though the struct holds rows first.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.columns << "x" << c.rows; }

class TooSmall : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TooSmall, SaysSoAndExitsOne) {
  const SizeCase size = GetParam();
  PtyTerminal terminal(size.rows, size.columns);
  terminal.start_program({});
  const int status = terminal.wait_exit();
  EXPECT_TRUE(exited_with(status, 1)) << status;
  const std::string has = std::to_string(size.columns) + "x" + std::to_string(size.rows);
  EXPECT_EQ(terminal.error_output(),
            "kolorwright: the terminal is " + has +
                " (columns x rows); the game needs at least 60x23 (--plain plays line by line, without a "
                "screen)\n");
  EXPECT_TRUE(restored(terminal));
}

// The first two cases miss the 60x23 minimum by one column and by one row, so each limit is tested
// alone; the third is short in both directions.
INSTANTIATE_TEST_SUITE_P(Sizes, TooSmall,
                         ::testing::Values(SizeCase{23, 59}, SizeCase{22, 60}, SizeCase{10, 30}));

// An empty diagnostic means that the usage line must be the whole error output; otherwise the text
// must appear somewhere before or around it.
struct UsageCase {
  std::vector<std::string> arguments;
  std::string diagnostic;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.arguments);
}

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, UsageLineStatusOneScreenUntouched) {
  PtyTerminal terminal;
  terminal.start_program(GetParam().arguments);
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  const std::string usage = "usage: kolorwright [-c code_length] [-g guesses]\n";
  const std::string& error = terminal.error_output();
  // This has to stop the test on failure: with shorter output the unsigned subtraction below would
  // wrap around and substr would throw.
  ASSERT_GE(error.size(), usage.size());
  EXPECT_EQ(error.substr(error.size() - usage.size()), usage);
  if (GetParam().diagnostic.empty()) {
    EXPECT_EQ(error, usage);
  } else {
    EXPECT_NE(error.find(GetParam().diagnostic), std::string::npos) << error;
  }
  EXPECT_EQ(terminal.bytes_received(), 0U);
  EXPECT_TRUE(restored(terminal));
}

INSTANTIATE_TEST_SUITE_P(Cases, UsageErrors,
                         ::testing::Values(UsageCase{{"-h"}, ""},
                                           UsageCase{{"-c", "5", "-h"}, ""},
                                           UsageCase{{"-q"}, "invalid option -- 'q'\n"},
                                           UsageCase{{"-c"}, "requires an argument -- 'c'\n"}));

}  // namespace

namespace {

// Call it before the program starts. The temporary stream is destroyed at the end of its
// statement, which flushes and closes the file, so the text is complete when the game reads it.
void write_settings(const PtyTerminal& terminal, const std::string& text) {
  std::filesystem::create_directories(terminal.config_home() + "/kolorwright");
  std::ofstream(terminal.config_home() + "/kolorwright/config") << text;
}

// The settings file chooses, the command line overrides it, and --no-config
// sets it aside.
TEST(Settings, TheFileChoosesAndTheCommandLineOverrides) {
  // Each pair holds the arguments and the number of turns they should give: 3 from the file, 5
  // from the command line over the file, and 10 when the file is set aside.
  const std::vector<std::pair<std::vector<std::string>, int>> runs = {
      {{}, 3}, {{"-g", "5"}, 5}, {{"--no-config"}, 10}};
  for (const auto& run : runs) {
    PtyTerminal terminal;
    write_settings(terminal, "# my game\nletters\nguesses = 3\n");
    terminal.start_program(run.first);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    // Turn 1 stands on row 18 and later turns go upward. With 3 turns the highest number is on row
    // 16, padded to " 3", and row 15 must be blank; with 10 it is on row 9 and row 8 is blank.
    terminal.settle();
    // The turn numbers tell the turns; the colour key, the letters.
    EXPECT_EQ(terminal.text(18 - run.second + 1, 18, 2), run.second < 10 ? " " + std::to_string(run.second)
                                                                        : std::to_string(run.second));
    EXPECT_EQ(terminal.text(18 - run.second, 18, 2), "  ") << terminal.screen_text();
    // The test for empty comes first because indexing an empty argument list is undefined.
    // Overriding the guesses with -g must leave the file's letters setting in force.
    const bool letters = run.first.empty() || run.first[0] == "-g";
    EXPECT_EQ(terminal.text(6, 40, 14), letters ? "X: right place" : std::string(14, ' '));
    terminal.type("\x03");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  }
}

// Settings that clash with the command line name the file they come from.
TEST(Settings, AClashWithTheCommandLineNamesTheFile) {
  PtyTerminal terminal;
  write_settings(terminal, "colors = 3\nno-repeats\n");
  terminal.start_program({"-c", "5"});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  EXPECT_NE(terminal.error_output().find("a code of 5 pegs without repeats needs 5 colors or more, not 3 (with the "
                                         "settings of " +
                                         terminal.config_home() + "/kolorwright/config; --no-config leaves them aside)"),
            std::string::npos)
      << terminal.error_output();
  EXPECT_EQ(terminal.bytes_received(), terminal.output().size());
}

// A bad line stops the game before curses mode, naming the file and line.
TEST(Settings, ABadLineIsRefusedBeforeTheScreen) {
  PtyTerminal terminal;
  write_settings(terminal, "letters\ncolor = \x1b[31mred\n");
  terminal.start_program({});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  EXPECT_EQ(terminal.error_output(), "kolorwright: " + terminal.config_home() +
                                         "/kolorwright/config:2: --color takes never, auto or always, not "
                                         "'\\e[31mred'\n");
  EXPECT_EQ(terminal.bytes_received(), 0U);
  EXPECT_TRUE(restored(terminal));
}

TEST(Settings, OnlyARegularFileIsRead) {
  PtyTerminal terminal;
  std::filesystem::create_directories(terminal.config_home() + "/kolorwright");
  // A FIFO with no writer makes an ordinary open for reading wait. The exit status of 1 thus also
  // shows that the program did not hang on the file.
  ASSERT_EQ(mkfifo((terminal.config_home() + "/kolorwright/config").c_str(), 0600), 0);
  terminal.start_program({});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  EXPECT_EQ(terminal.error_output(),
            "kolorwright: " + terminal.config_home() + "/kolorwright/config is not a regular file\n");
}

}  // namespace
