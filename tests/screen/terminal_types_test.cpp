/*
 * Plays one scripted game of two turns under several terminal types and checks the characters,
 * colours and cursor drawn on each. The child process and the test build the code from the same
 * seed, so the test knows the hidden code and can type a wrong guess first and the right one
 * second. Each step waits for a text or peg to appear and lets the screen settle before reading
 * cells.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "board_geometry.h"
#include "signals.h"
#include "pty_terminal.h"
#include "scoring.h"
#include "screen_checks.h"
#include "test_session.h"

namespace {

using Pegs = Code;

constexpr std::uint32_t terminal_seed = 7;

::testing::AssertionResult corners_and_edges(const PtyTerminal& terminal) {
  // Tests the four corners of each window and one cell each of its top and left edges, stopping at
  // the first mismatch. Rows and columns are inclusive: a box at top 1 with height 3 has its
  // bottom at row 3.
  for (const WindowBox& box : board_windows()) {
    const int bottom = box.top + box.height - 1;
    const int right = box.left + box.width - 1;
    const struct {
      int row;
      int column;
      const char* text;
    } marks[] = {{box.top, box.left, "┌"},     {box.top, right, "┐"},
                 {bottom, box.left, "└"},      {bottom, right, "┘"},
                 {box.top, box.left + 1, "─"}, {box.top + 1, box.left, "│"}};
    for (const auto& mark : marks) {
      if (terminal.cell(mark.row, mark.column).text != mark.text) {
        return ::testing::AssertionFailure() << box.name << " at (" << mark.row << ", "
                                             << mark.column << ")\n"
                                             << terminal.screen_text();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class TerminalTypes : public ::testing::TestWithParam<std::string> {};

TEST_P(TerminalTypes, OpeningBoardTurnAndPromptRender) {
  // Length and seed must match those given to the child below, or the code drawn here would not be
  // the one it hides.
  SecretCode draws(4, terminal_seed);
  draws.generate();
  const Pegs code = draws.pegs();
  const Pegs wrong = wrong_guess(code);

  PtyTerminal terminal(24, 80, GetParam());
  terminal.start_child([] { return play_session(SecretCode(4, terminal_seed), with_turns(2), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << terminal.screen_text();
  terminal.settle();
  EXPECT_TRUE(corners_and_edges(terminal));
  EXPECT_TRUE(shows_text(terminal, 2, 40, "RED", true, red));
  EXPECT_TRUE(shows_text(terminal, 2, 45, "BLUE", true, blue));
  EXPECT_TRUE(shows_text(terminal, 3, 40, "WHITE, ", true, default_colour));
  EXPECT_TRUE(shows_text(terminal, 4, 48, "MAGENTA", true, magenta));
  // Before the reveal, the first peg of the code is an X without bold or colour.
  EXPECT_TRUE(shows(terminal, 1, 23, "X", false, default_colour));
  EXPECT_EQ(terminal.text(17, 18, 2), " 2");
  EXPECT_EQ(terminal.text(18, 18, 2), " 1");
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 2);

  // The first guess goes through Backspace and the arrows.
  terminal.type(colour_key(wrong[0]) + "m");
  // Backspace removes the m, so the second peg of the guess takes its field. The w then fills the
  // third field, Left steps back onto it, and the last two pegs overwrite it and complete the
  // guess.
  terminal.press("backspace");
  terminal.type(colour_key(wrong[1]) + "w");
  terminal.press("left");
  terminal.type(keys_for({wrong[2], wrong[3]}));
  // Column 35 is the fourth peg, 23 + 4 * 3.
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
  terminal.settle();
  const MarkerList markers = score_guess(code, wrong);
  for (int j = 0; j < 4; ++j) {
    EXPECT_TRUE(shows(terminal, 18, 23 + 4 * j, "X", true, peg_colour(wrong[static_cast<std::size_t>(j)])));
    const Marker marker = markers[static_cast<std::size_t>(j)];
    if (marker != Marker::none) {
      EXPECT_TRUE(shows(terminal, 18, 2 + 4 * j, "X", true, marker == Marker::exact ? red : white));
    }
  }
  // A wrong guess with a turn left must put no message on this row.
  EXPECT_EQ(terminal.text(21, 1, 58), std::string(58, ' '));

  // Right and Left together return to the first field without setting a peg, so the code still
  // fills all four.
  terminal.press("right");
  terminal.press("left");
  terminal.type(keys_for(code));
  const std::string prompt = "Would you like to play again? ([Y]/n) ";
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000)) << terminal.screen_text();
  terminal.settle();
  EXPECT_EQ(terminal.cursor().row, 21);
  // The prompt takes 38 columns from column 1, its final space included, so the cursor waits at
  // 39.
  EXPECT_EQ(terminal.cursor().column, 39);
  for (int j = 0; j < 4; ++j) {
    EXPECT_TRUE(shows(terminal, 1, 23 + 4 * j, "X", true, peg_colour(code[static_cast<std::size_t>(j)])));
    // The second turn is on row 17, one above the first, and a winning guess has red marks
    // throughout.
    EXPECT_TRUE(shows(terminal, 17, 2 + 4 * j, "X", true, red));
  }
  EXPECT_TRUE(corners_and_edges(terminal));
  terminal.type("n");
  const int status = terminal.wait_exit();
  EXPECT_TRUE(exited_with(status, 0)) << status;
  EXPECT_TRUE(restored(terminal));
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalTypes,
                         ::testing::Values("xterm", "xterm-256color", "screen-256color",
                                           "tmux-256color", "linux"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "xterm-256color" becomes "xterm_256color".
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') {
                               c = '_';
                             }
                           }
                           return name;
                         });

}  // namespace
