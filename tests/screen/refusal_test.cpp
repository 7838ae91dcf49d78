/*
 * Checks how the game turns down a terminal or a code length it cannot play on, and how it ends
 * when its keyboard goes away: status 1 and a message for the player. Some tests run the real
 * program through /bin/sh, others call play_session in a child process. The tests refused before
 * curses mode read the message from the error output and count the terminal's bytes; the last two
 * send the message to the screen and check that it stays above the cursor.
 */
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game.h"
#include "signals.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "test_session.h"

namespace {

// One refused start. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct RefusalCase {
  std::string name;
  std::string term;
  // The test reads only command[0], so this must not be empty.
  std::vector<std::string> command;  // run with the program's path as $0
  Environment environment;
  // Only the part that varies: expect_refused puts the program's name before it and the hint about
  // --plain after it.
  std::string message;
};

// Printing the name alone keeps the ten-kilobyte terminal type out of the test output.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// What cannot work is refused with the program's own message and status 1,
// before curses mode starts: the terminal gets not one byte.
void expect_refused(PtyTerminal& terminal, const std::string& command,
                    const Environment& environment,
                    const std::string& message) {
  LaunchOptions options;
  options.environment = environment;
  // sh takes the argument after the command text as $0, so a case writes "$0" for the program
  // without knowing its path. With exec no shell is left in between to wait for.
  terminal.start_command({"/bin/sh", "-c", "exec " + command, PtyTerminal::program()}, options);
  const int status = terminal.wait_exit();
  EXPECT_TRUE(exited_with(status, 1)) << status;
  EXPECT_EQ(terminal.error_output(),
            "kolorwright: " + message + " (--plain plays line by line, without a screen)\n");
  EXPECT_EQ(terminal.bytes_received(), 0U) << terminal.output();
  EXPECT_TRUE(restored(terminal));
}

TEST_P(Refusals, MessageAndStatusOneBeforeCursesMode) {
  const RefusalCase& c = GetParam();
  PtyTerminal terminal(24, 80, c.term);
  expect_refused(terminal, c.command[0], c.environment, c.message);
}

// A type that cannot move the cursor but has the strings curses sends when
// it starts: not one of them may reach the terminal either.
TEST(Refusal, TypeWithoutCursorMovesButWithStartStringsSendsNothing) {
  PtyTerminal terminal(24, 80, "no-cursor-moves");
  const std::string folder = terminal.data_home();
  const std::string source = folder + "/no-cursor-moves.src";
  FILE* file = std::fopen(source.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // The entry has no cup, the string that moves the cursor, yet smcup, smkx and others that would
  // show up as bytes if curses started. Backslashes are doubled so that tic reads \E, and each
  // continued line must begin with white space.
  std::fputs("no-cursor-moves|clears and colours but cannot address the cursor,\n"
             "\tam, cols#80, lines#24, colors#8, pairs#64,\n"
             "\tclear=\\E[H\\E[2J, smcup=\\E[?1049h, rmcup=\\E[?1049l, sgr0=\\E[m,\n"
             "\tcsr=\\E[%i%p1%d;%p2%dr, op=\\E[39;49m, smam=\\E[?7h, cnorm=\\E[?25h,\n"
             "\tsmkx=\\E[?1h\\E=, rmkx=\\E[?1l\\E>, setaf=\\E[3%p1%dm,\n",
             file);
  // Closing writes out the buffered text; tic would otherwise find the file empty.
  std::fclose(file);
  ASSERT_EQ(std::system(("tic -x -o '" + folder + "' '" + source + "' 2>/dev/null").c_str()), 0);
  expect_refused(terminal, "env TERMINFO='" + folder + "' \"$0\"", {},
                 "the terminal type 'no-cursor-moves' cannot move the cursor");
}

const std::string long_type(10240, 'x');

// setsid starts a session without a controlling terminal though the standard streams still lead to
// one; -w makes it wait and pass on the program's status.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"no_controlling_terminal", "xterm", {"setsid -w \"$0\""}, {},
                    "there is no controlling terminal"},
        RefusalCase{"dumb", "dumb", {"\"$0\""}, {}, "the terminal type 'dumb' cannot move the cursor"},
        RefusalCase{"unknown", "no-such-terminal", {"\"$0\""}, {},
                    "the terminal type 'no-such-terminal' is not known"},
        RefusalCase{"empty", "", {"\"$0\""}, {}, "TERM is not set, so the terminal type is not known"},
        RefusalCase{"unset", "xterm", {"\"$0\""}, {{"TERM", std::nullopt}},
                    "TERM is not set, so the terminal type is not known"},
        RefusalCase{"ten_kilobytes", long_type, {"\"$0\""}, {},
                    "the terminal type '" + std::string(40, 'x') + "...' is not known"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// This message carries no hint about --plain, so expect_refused does not fit here.
TEST(Refusal, CodeLengthTheBoardCannotShowEndsBeforeCursesMode) {
  PtyTerminal terminal;
  terminal.start_child(
      [] { return play_session(SecretCode(Code{1, 2, 3}), with_turns(10), LookChoice{}); });
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  EXPECT_EQ(terminal.error_output(),
            "kolorwright: a code of 3 pegs cannot be shown; the game plays codes of 4 to 6 pegs\n");
  EXPECT_EQ(terminal.bytes_received(), 0U);
}

// Returns the lowest row holding the whole text, counted from 0, or -1. Text wrapped over two rows
// is not found, so callers pass only a message's beginning.
int message_row(const PtyTerminal& terminal, const std::string& message) {
  for (int row = terminal.rows() - 1; row >= 0; --row) {
    if (terminal.row_text(row).find(message) != std::string::npos) {
      return row;
    }
  }
  return -1;
}

// Curses mode ends once: a message written after it stays where it is, and
// the cursor waits on the line below it. Here the keys come from a second
// terminal that closes mid-game, while the screen stays; the message goes
// to the screen too.
TEST(Refusal, MessageAfterCursesModeStaysReadable) {
  PtyTerminal terminal;
  terminal.start_child([] {
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
      // A status other than the expected 1, so that a failed set-up cannot pass for the refusal.
      return 99;
    }
    // The other terminal's keeper, until the test ends it mid-game.
    const pid_t keeper = fork();
    if (keeper == 0) {
      close(slave);
      for (;;) {
        pause();
      }
    }
    PtyTerminal::report(std::to_string(keeper) + ";");
    // The keeper must hold the only master left: with a copy open here, killing the keeper would
    // not hang up the keyboard.
    close(master);
    dup2(slave, STDIN_FILENO);
    close(slave);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    return play_session(SecretCode(4, 1), with_turns(10), LookChoice{});
  });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // The semicolon shows that the whole number has arrived; std::stol then stops at it, so "4812;"
  // gives 4812.
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.reports().find(';') != std::string::npos; }));
  kill(static_cast<pid_t>(std::stol(terminal.reports())), SIGKILL);
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  const int row = message_row(terminal, "kolorwright: the keyboard input has ended");
  ASSERT_NE(row, -1) << terminal.screen_text();
  EXPECT_GT(terminal.cursor().row, row) << terminal.screen_text();
  EXPECT_EQ(terminal.cursor().column, 0);
  EXPECT_FALSE(terminal.alternate_screen());
}

TEST(Refusal, TooSmallMessageStaysReadable) {
  PtyTerminal terminal(20, 50);
  // The size is given as rows, then columns, while the message names the width first: 50x20.
  terminal.start_command({"/bin/sh", "-c", "exec \"$0\" 2>&1", PtyTerminal::program()});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  const int row = message_row(terminal, "kolorwright: the terminal is 50x20");
  ASSERT_NE(row, -1) << terminal.screen_text();
  EXPECT_GT(terminal.cursor().row, row) << terminal.screen_text();
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
