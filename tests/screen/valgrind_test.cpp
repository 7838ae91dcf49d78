#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

TEST(Valgrind, WholeScriptedGameHasNoMemoryError) {
  PtyTerminal terminal;
  // One turn a round, so that the flow does not hang on the random code.
  terminal.start_command({VALGRIND_PROGRAM, "--quiet", "--error-exitcode=99",
                          "--leak-check=no", KOLORWRIGHT_PROGRAM, "-c", "5", "-g", "1"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright", 30000)) << terminal.error_output();
  terminal.type("rgby");
  terminal.press("left");
  terminal.press("backspace");
  terminal.type("w");
  terminal.press("right");
  terminal.press("delete");
  terminal.type("m");
  terminal.press("right");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again?", 30000))
      << terminal.screen_text();
  terminal.type("y");
  // The new board, and the question gone with the old one.
  ASSERT_TRUE(terminal.wait_for(
      [&] { return new_round_shown(terminal); }, 30000));
  terminal.type("mmmmm");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again?", 30000));
  terminal.type("n");
  const int status = terminal.wait_exit(30000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << status << "\n" << terminal.error_output();
  EXPECT_EQ(terminal.error_output(), "");
}

}  // namespace
