#include <filesystem>
#include <fstream>
#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game.h"
#include "signals.h"
#include "pty_terminal.h"
#include "scoring.h"
#include "screen_checks.h"
#include "test_session.h"
#include "window_names.h"

namespace {

using Pegs = Code;

// Every cell of the 60x23 board with its character, bold and colour, the
// board standing so many columns in.
std::vector<Cell> board_cells(const PtyTerminal& terminal, int left = 0) {
  std::vector<Cell> cells;
  for (int row = 0; row < 23; ++row) {
    for (int column = 0; column < 60; ++column) {
      cells.push_back(terminal.cell(row, left + column));
    }
  }
  return cells;
}

::testing::AssertionResult same_board(const PtyTerminal& terminal, const std::vector<Cell>& before, int left = 0) {
  const std::vector<Cell> now = board_cells(terminal, left);
  for (std::size_t i = 0; i < now.size(); ++i) {
    const Cell& a = before[i];
    const Cell& b = now[i];
    if (a.text != b.text || a.bold != b.bold || a.foreground != b.foreground) {
      return ::testing::AssertionFailure()
             << "(" << i / 60 << ", " << i % 60 << ") was '" << a.text << "' bold " << a.bold
             << " colour " << a.foreground << ", now '" << b.text << "' bold " << b.bold
             << " colour " << b.foreground << "\n"
             << terminal.screen_text();
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Resize, RepaintsTheBoardAndKeepsTheGuessBeingTyped) {
  PtyTerminal terminal(24, 80);
  start_mid_guess(terminal);
  const std::vector<Cell> before = board_cells(terminal);

  // A column past the usual 80: the board, as it was, moves to the middle
  // of the width, 10 columns in (the rows keep the frame of 24, within a
  // row of which it stays).
  terminal.resize(25, 81);
  terminal.settle();
  EXPECT_TRUE(same_board(terminal, before, 10));
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(terminal.text(row, 0, 10), std::string(10, ' ')) << row;
    EXPECT_EQ(terminal.text(row, 70, 11), std::string(11, ' ')) << row;
  }
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 10 + 20);

  // The editor goes on from its third field.
  terminal.type("by");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(17, 10 + 23).text == "X"; }));
  terminal.settle();
  const int colours[] = {red, green, blue, yellow};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(shows(terminal, 17, 10 + 23 + 4 * i, "X", true, colours[i]));
  }
}

TEST(Resize, TooSmallThenLargeEnoughLeavesACorrectBoard) {
  PtyTerminal terminal(24, 80);
  start_mid_guess(terminal);
  const std::vector<Cell> before = board_cells(terminal);

  terminal.resize(15, 40);
  terminal.settle();
  EXPECT_NE(terminal.screen_text().find("needs at least 60x23"), std::string::npos)
      << terminal.screen_text();
  terminal.resize(20, 70);
  terminal.settle();
  terminal.resize(23, 60);
  terminal.settle();
  EXPECT_TRUE(same_board(terminal, before));
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 20);
  terminal.type("by");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(17, 23).text == "X"; }));
}

TEST(Resize, AtThePromptIsNoAnswer) {
  PtyTerminal terminal(24, 80);
  terminal.start_program({"-g", "1"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("rgby");
  const std::string prompt = "Would you like to play again? ([Y]/n) ";
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000));
  terminal.settle();
  const std::vector<Cell> before = board_cells(terminal);
  terminal.resize(25, 81);
  terminal.settle();
  terminal.resize(24, 80);
  terminal.settle();
  EXPECT_TRUE(terminal.running());
  EXPECT_TRUE(same_board(terminal, before));
  EXPECT_EQ(terminal.cursor().column, 39);
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

TEST(Suspend, StopGivesTheTerminalBackAndContinueRepaints) {
  PtyTerminal terminal(24, 80);
  terminal.start_program({}, LaunchOptions{false, false, true});
  const pid_t job = terminal.job();
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("r");
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "red"));
  terminal.settle();
  const std::vector<Cell> before = board_cells(terminal);

  terminal.type("\x1a");
  ASSERT_TRUE(terminal.wait_for([&] { return process_state_is(job, "T"); }));
  terminal.settle();
  EXPECT_TRUE(restored(terminal));
  EXPECT_EQ(terminal.text(1, 5, 11), "           ");

  kill(-job, SIGCONT);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  EXPECT_TRUE(same_board(terminal, before));
  terminal.type("gby");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 23).text == "X"; }));
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

// What is said of the log on leaving is said once, at the end, not at
// every stop.
TEST(Suspend, TheFarewellWaitsForTheEnd) {
  PtyTerminal terminal(24, 80);
  std::filesystem::create_directories(terminal.data_home() + "/kolorwright");
  std::ofstream(terminal.data_home() + "/kolorwright/rounds") << "kolorwright rounds 1\ndamaged\n";
  terminal.start_program({"-g", "1"}, LaunchOptions{false, false, true});
  const pid_t job = terminal.job();
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("wwww");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("\x1a");
  ASSERT_TRUE(terminal.wait_for([&] { return process_state_is(job, "T"); }));
  terminal.settle();
  EXPECT_EQ(terminal.error_output(), "");
  kill(-job, SIGCONT);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.error_output(), "kolorwright: 1 damaged line was skipped in " + terminal.data_home() +
                                         "/kolorwright/rounds\n");
}

class EndingSignals : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignals, EndAtOnceWithTheTerminalRestored) {
  PtyTerminal terminal;
  start_with_two_fields(terminal);
  kill(terminal.pid(), GetParam());
  const int status = terminal.wait_exit(2000);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
  EXPECT_TRUE(restored(terminal));
  EXPECT_TRUE(terminal.cursor().visible);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGABRT, SIGPWR,
                                           SIGRTMIN + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param) ? sigabbrev_np(info.param) : "RT");
                         });

class HangUp : public ::testing::TestWithParam<bool> {};

TEST_P(HangUp, ClosedTerminalEndsTheGameWithoutSpinning) {
  PtyTerminal terminal;
  LaunchOptions options;
  options.ignore_hangup = GetParam();
  terminal.start_program({}, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.hang_up();
  const int status = terminal.wait_exit(2000);
  ASSERT_NE(status, -1) << "still running after the terminal closed";
  if (GetParam()) {
    EXPECT_TRUE(exited_with(status, 1)) << status;
    EXPECT_EQ(terminal.error_output(), "kolorwright: the keyboard input has ended\n");
  } else {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  }
  EXPECT_LT(terminal.cpu_seconds(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Hangup, HangUp, ::testing::Bool());

// Without colours, pegs show their initials and the two markers differ.
TEST(Monochrome, PegsAndMarkersStayDistinct) {
  PtyTerminal terminal(24, 80, "vt100");
  const Pegs code = {1, 2, 3, 4};
  terminal.start_child([code] {
    TestGame game(SecretCode(code), with_turns(10), LookChoice{});
    game.erase_all_windows();
    game.draw_board();
    const Guess guesses[] = {{1, 2, 4, 3}, {5, 6, -1, 1}};
    for (int turn = 0; turn < 2; ++turn) {
      game.draw_guess(turn, guesses[turn]);
      game.draw_markers(turn, score_guess(code, guesses[turn]));
    }
    game.draw_code(true);
    PtyTerminal::report("drawn;");
    wait_for_a_key();
    restore_terminal();
    return 0;
  });
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  EXPECT_EQ(terminal.text(1, 5, 11), "Kolorwright");
  EXPECT_EQ(terminal.text(2, 40, 10), "RED, BLUE,");
  EXPECT_EQ(terminal.text(6, 40, 14), "X: right place");
  EXPECT_EQ(terminal.text(7, 40, 14), "o: right color");
  EXPECT_EQ(terminal.text(1, 22, 15), " R   G   Y   B ");
  EXPECT_EQ(terminal.text(18, 22, 15), " R   G   B   Y ");
  // An empty field takes a sign of its own: an X would read as a mark.
  EXPECT_EQ(terminal.text(17, 22, 15), " M   W   -   R ");
  EXPECT_TRUE(terminal.cell(18, 23).bold);
  EXPECT_FALSE(terminal.cell(17, 31).bold);
  EXPECT_EQ(terminal.text(18, 1, 15), " X   X   o   o ");
  EXPECT_EQ(terminal.text(17, 1, 15), " o             ");
  EXPECT_TRUE(terminal.cell(18, 2).bold);
  EXPECT_TRUE(terminal.cell(18, 10).bold);
}

}  // namespace

namespace {

struct NoticeCase {
  int rows;
  int columns;
  int first_row;  // the lines in the middle rows, each in the middle
  std::vector<std::string> lines;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.columns << "x" << c.rows; }

class TooSmallNotice : public ::testing::TestWithParam<NoticeCase> {};

// The notice wraps so that both sizes stay readable, in the middle of the
// screen; below 20x5 it shows what fits.
TEST_P(TooSmallNotice, WrapsOverAsManyRowsAsItNeeds) {
  const NoticeCase& c = GetParam();
  PtyTerminal terminal(24, 80);
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  terminal.resize(c.rows, c.columns);
  terminal.settle();
  for (int row = 0; row < c.rows; ++row) {
    const int line = row - c.first_row;
    const std::string expected =
        line >= 0 && line < static_cast<int>(c.lines.size()) ? c.lines[static_cast<std::size_t>(line)] : "";
    EXPECT_EQ(terminal.row_text(row), expected + std::string(static_cast<std::size_t>(c.columns) - expected.size(), ' '))
        << "row " << row << "\n" << terminal.screen_text();
  }
  terminal.resize(24, 80);
  EXPECT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TooSmallNotice,
    ::testing::Values(
        NoticeCase{15, 40, 6, {" Kolorwright needs at least 60x23; this", std::string(11, ' ') + "terminal is 40x15."}},
        NoticeCase{5, 20, 1, {"Kolorwright needs at", " least 60x23; this", " terminal is 20x5."}},
        NoticeCase{2, 10, 0, {"Kolorwrigh", "t needs at"}}));

TEST(Resize, KeysTypedWhileTooSmallAreDropped) {
  PtyTerminal terminal(24, 80);
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.resize(15, 40);
  terminal.settle();
  terminal.type("rgb");
  terminal.settle();
  terminal.resize(24, 80);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 1, 58), std::string(58, ' '));
  EXPECT_EQ(terminal.cursor().column, 2);
}

// Keys typed on the board the player saw are acted on, even when the
// terminal shrinks below the board before the game reads them.
TEST(Resize, KeysTypedJustBeforeAShrinkAreActedOn) {
  for (int run = 0; run < 5; ++run) {
    PtyTerminal terminal(24, 80);
    terminal.start_child([] { return play_session(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{}); });
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
    terminal.type("rrrr");
    terminal.resize(20, 50);
    terminal.settle();
    terminal.resize(24, 80);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
    for (int column : {23, 27, 31, 35}) {
      EXPECT_TRUE(shows(terminal, 18, column, "X", true, red)) << "run " << run;
    }
  }
}

// The pause goes on for its whole length, and the repaint shows only what
// this round has drawn.
TEST(Resize, DuringTheVerdictPauseInTheSecondRound) {
  PtyTerminal terminal(24, 80);
  terminal.start_child([] { return play_session(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // A fixed code draws its rounds from engine state 1: 1 1 5 3, then 4 2 1 5.
  terminal.type("wwww" "rrmy");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  terminal.type("bgrm");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win!"));
  const auto shown = std::chrono::steady_clock::now();
  terminal.resize(25, 81);
  terminal.settle(100);
  // Still the verdict, however slowly a busy machine repaints; the pause
  // itself is timed from the verdict below.
  // The board 10 columns in, in the middle of 81.
  EXPECT_TRUE(terminal.wait_for_text(21, 10 + 1, "You win!", 1000));
  for (int row = 4; row <= 17; ++row) {
    EXPECT_EQ(terminal.text(row, 10 + 22, 15), std::string(15, ' ')) << row << "\n" << terminal.screen_text();
  }
  EXPECT_TRUE(shows(terminal, 18, 10 + 23, "X", true, blue));
  ASSERT_TRUE(terminal.wait_for_text(21, 10 + 1, "Would you like", 4000));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
  EXPECT_GT(seconds, 1.2);
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// A key, then at once a resize too narrow for the board: curses shrinks the
// windows as it draws the key, and the game waits for room again.
TEST(Resize, KeyThenANarrowResizeAtOnceDoesNotEndTheGame) {
  for (int run = 0; run < 8; ++run) {
    PtyTerminal terminal(24, 80);
    terminal.start_program({});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
    terminal.type("r");
    terminal.resize(24, 10 + run % 2);
    terminal.settle();
    ASSERT_TRUE(terminal.running()) << "run " << run << ": " << terminal.error_output();
    terminal.resize(24, 80);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << terminal.screen_text();
    terminal.type("g");
    EXPECT_TRUE(terminal.wait_for([&] { return terminal.text(21, 11, 5) == "green" || terminal.text(21, 2, 5) == "green"; }));
  }
}

// A resize repaints the board once, in one update: about the bytes of the
// opening board, not twice them, as when curses' own report of the change
// was drawn again.
TEST(Resize, RepaintsOnce) {
  PtyTerminal terminal(24, 80);
  terminal.start_program({"--no-mouse"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle(150);
  const std::size_t opening = terminal.bytes_received();
  terminal.resize(25, 81);
  terminal.settle(150);
  const std::size_t resize = terminal.bytes_received() - opening;
  EXPECT_GT(resize, opening / 2);
  EXPECT_LT(resize, opening * 3 / 2) << "opening " << opening;
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// On a terminal larger than 80x24 the board stands in its middle, and
// stays there through resizes; at 80x24 it is where it always was.
TEST(Resize, TheBoardStaysCentred) {
  PtyTerminal terminal(60, 200);
  terminal.start_program({});
  // The board centred: its 60 columns 70 in, and the 24 rows of its frame
  // 18 rows in.
  ASSERT_TRUE(terminal.wait_for_text(18 + 1, 70 + 5, "Kolorwright")) << terminal.screen_text();
  terminal.type("r");
  ASSERT_TRUE(terminal.wait_for_text(18 + 21, 70 + 2, "red"));
  // The word may come in one read and the cursor's move in the next.
  EXPECT_TRUE(terminal.wait_for([&] { return terminal.cursor().row == 18 + 21; }));
  terminal.type("?");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("Any key closes this help.") != std::string::npos; }));
  terminal.type("b");
  terminal.resize(24, 80);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << terminal.screen_text();
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "red"));
  terminal.resize(40, 120);
  ASSERT_TRUE(terminal.wait_for_text(8 + 1, 30 + 5, "Kolorwright")) << terminal.screen_text();
  EXPECT_TRUE(terminal.wait_for_text(8 + 21, 30 + 2, "red"));
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// Wider than 80 columns, the board stands in the middle of the real width:
// at 200x60 its 60 columns are 70 to 129. A screen too small says so in its
// middle.
TEST(Resize, TheBoardAndTheNoticeAreCentredOnTheRealSize) {
  PtyTerminal terminal(60, 200);
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(18 + 1, 70 + 5, "Kolorwright")) << terminal.screen_text();
  terminal.settle();
  // The header's left border and the info window's right one, and nothing
  // beyond them on either side.
  EXPECT_EQ(terminal.text(18, 70, 1), "┌") << terminal.screen_text();
  EXPECT_EQ(terminal.text(18, 129, 1), "┐") << terminal.screen_text();
  for (int row = 0; row < 60; ++row) {
    EXPECT_EQ(terminal.text(row, 0, 70), std::string(70, ' ')) << row;
    EXPECT_EQ(terminal.text(row, 130, 70), std::string(70, ' ')) << row;
  }
  terminal.resize(20, 50);
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("50x20.") != std::string::npos; }))
      << terminal.screen_text();
  terminal.settle();
  // "Kolorwright needs at least 60x23; this terminal is 50x20." in two
  // lines, each in the middle, the two in the middle rows.
  EXPECT_EQ(terminal.row_text(9), "Kolorwright needs at least 60x23; this terminal is") << terminal.screen_text();
  EXPECT_EQ(terminal.row_text(10), std::string(22, ' ') + "50x20." + std::string(22, ' ')) << terminal.screen_text();
  for (int row : {0, 8, 11, 19}) {
    EXPECT_EQ(terminal.row_text(row), std::string(50, ' ')) << row;
  }
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// However the sizes come, the game ends up showing what the last one allows.
TEST(Resize, QuickShrinkAndGrowEndsOnTheBoard) {
  for (int run = 0; run < 20; ++run) {
    PtyTerminal terminal(24, 80);
    terminal.start_program({});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
    terminal.resize(10, 10);
    // Grown again before the game has seen the small size, or once it has
    // said the terminal is too small.
    if (run % 2 == 1) {
      ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("is 10x10.") != std::string::npos; }))
          << terminal.screen_text();
    }
    terminal.resize(24, 80);
    terminal.settle();
    ASSERT_EQ(terminal.text(1, 5, 11), "Kolorwright") << "run " << run << "\n" << terminal.screen_text();
    terminal.type("r");
    EXPECT_TRUE(terminal.wait_for_text(21, 2, "red"));
  }
}

// The locale decides how the boxes are drawn, never what the screen shows.
TEST(Locale, SameCellsUnderCAndUtf8) {
  std::vector<std::vector<Cell>> boards;
  for (const char* locale : {"C", "C.UTF-8"}) {
    PtyTerminal terminal(24, 80);
    LaunchOptions options;
    options.environment = {{"LC_ALL", locale}, {"LANG", locale}};
    terminal.start_child([] { return play_session(SecretCode(4, 9), with_turns(10), LookChoice{}); }, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type("rgbyw");
    ASSERT_TRUE(terminal.wait_for_text(21, 2, "white"));
    terminal.settle();
    boards.push_back(board_cells(terminal));
  }
  ASSERT_EQ(boards[0].size(), boards[1].size());
  for (std::size_t i = 0; i < boards[0].size(); ++i) {
    EXPECT_EQ(boards[0][i].text, boards[1][i].text) << i / 60 << ", " << i % 60;
    EXPECT_EQ(boards[0][i].bold, boards[1][i].bold);
    EXPECT_EQ(boards[0][i].foreground, boards[1][i].foreground);
  }
}

// Yet the program takes the locale's character set from the environment:
// the chart of a won round is drawn in blocks only where it is UTF-8.
TEST(Locale, CharacterSetComesFromTheEnvironment) {
  constexpr std::uint32_t seed = 31;
  const auto codes = codes_of(seed, 4, 1);
  const std::pair<const char*, const char*> cases[] = {{"C", "#"}, {"C.UTF-8", "\u2588"}};
  for (const auto& [locale, bar] : cases) {
    PtyTerminal terminal(24, 80);
    LaunchOptions options;
    options.environment = {{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", locale}};
    terminal.start_child([] { return play_session(SecretCode(4, seed), with_turns(2), LookChoice{}); }, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type(keys_for(codes[0]));
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
    terminal.settle();
    EXPECT_EQ(terminal.cell(9, 42).text, bar) << locale << "\n" << terminal.screen_text();
  }
}

}  // namespace
