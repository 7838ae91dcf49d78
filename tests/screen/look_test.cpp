/*
 * Plays one round of one turn on a pseudo-terminal for each combination of terminal type,
 * arguments and environment, then checks the text, boldness and colour of screen cells. The code
 * to break isn't fixed: it is read back from the revealed row, and the expected marks are computed
 * from it and the typed guess. Cells are read only after the awaited text has appeared and the
 * screen has settled.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "marker_count.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

// At least one of colour and letters must be true, since the test reads the revealed code from one
// or the other.
struct LookCase {
  std::string name;
  std::string term;
  std::vector<std::string> arguments;
  Environment environment;
  bool colour;   // pegs and marks in their colours
  bool letters;  // pegs as initials, colour-only marks as 'o'
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

// Pegs count from 1: "B" is found at 3 and gives 4, while a blank cell gives -1.
int peg_of_letter(const std::string& letter) {
  const std::string letters = "RGYBMW";
  const auto found = letters.find(letter);
  return found == std::string::npos ? -1 : static_cast<int>(found) + 1;
}

class Looks : public ::testing::TestWithParam<LookCase> {};

// A whole round of one turn in each look, with every peg and mark checked
// against the revealed code.
TEST_P(Looks, WholeRoundCanBeToldApart) {
  const LookCase& c = GetParam();
  PtyTerminal terminal(24, 80, c.term);
  std::vector<std::string> arguments = c.arguments;
  // With a single turn, the one guess ends the round and reveals the code, right or wrong.
  arguments.insert(arguments.end(), {"-g", "1"});
  LaunchOptions options;
  options.environment = c.environment;
  terminal.start_program(arguments, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  const int legend = c.colour ? red : default_colour;
  EXPECT_TRUE(shows_text(terminal, 2, 40, "RED", true, legend));
  if (c.letters) {
    EXPECT_EQ(terminal.text(6, 40, 14), "X: right place");
    EXPECT_EQ(terminal.text(7, 40, 14), "o: right color");
  } else {
    EXPECT_EQ(terminal.text(6, 40, 14), std::string(14, ' '));
  }

  const Guess guess = {1, 2, 3, 3};
  terminal.type("rgyy");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000)) << terminal.screen_text();
  terminal.settle();
  // Marks stand at these columns and pegs 21 further right, so the first peg is at column 23.
  const int columns[] = {2, 6, 10, 14};
  Code code;
  for (int column : columns) {
    const Cell cell = terminal.cell(1, 21 + column);
    ASSERT_TRUE(cell.bold);
    if (c.letters) {
      code.push_back(peg_of_letter(cell.text));
      ASSERT_NE(code.back(), -1) << cell.text;
    } else {
      // Without letters only the colour tells pegs apart: its number serves as the peg's, except
      // that white is peg 6.
      code.push_back(cell.foreground == white ? 6 : cell.foreground);
    }
    if (c.colour) {
      EXPECT_EQ(cell.foreground, peg_colour(code.back()));
    } else {
      EXPECT_EQ(cell.foreground, default_colour);
    }
  }
  for (std::size_t j = 0; j < 4; ++j) {
    const Cell peg = terminal.cell(18, 21 + columns[j]);
    // The third peg, 3, takes index 2 and so shows Y.
    EXPECT_EQ(peg.text, c.letters ? std::string(1, "RGYBMW"[guess[j].number() - 1]) : "X");
    EXPECT_TRUE(peg.bold);
    EXPECT_EQ(peg.foreground, c.colour ? peg_colour(guess[j]) : default_colour);
  }
  const MarkerList markers = markers_by_counting(code, guess);
  for (std::size_t j = 0; j < 4; ++j) {
    const Cell mark = terminal.cell(18, columns[j]);
    if (markers[j] == Marker::none) {
      EXPECT_EQ(mark.text, " ");
      continue;
    }
    EXPECT_TRUE(mark.bold);
    // An exact mark is X in every look; the other is o only with letters, else an X told apart by
    // being white, not red.
    EXPECT_EQ(mark.text, markers[j] == Marker::exact || !c.letters ? "X" : "o");
    EXPECT_EQ(mark.foreground, !c.colour ? default_colour : markers[j] == Marker::exact ? red : white);
  }
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Looks,
    ::testing::Values(
        LookCase{"colour", "xterm-256color", {}, {}, true, false},
        LookCase{"letters", "xterm-256color", {"--letters"}, {}, true, true},
        LookCase{"no_color", "xterm-256color", {}, {{"NO_COLOR", "1"}}, false, true},
        LookCase{"no_color_empty_is_unset", "xterm-256color", {}, {{"NO_COLOR", ""}}, true, false},
        LookCase{"color_always_over_no_color", "xterm-256color", {"--color=always"},
                 {{"NO_COLOR", "1"}}, true, false},
        LookCase{"color_never", "xterm-256color", {"--color=never"}, {}, false, true},
        // The colour-blind palette needs 256 colours: on eight, the usual
        // colours with the letters.
        LookCase{"colour_blind_on_eight_colours", "xterm", {"--theme=colorblind"}, {}, true, true},
        LookCase{"monochrome", "vt100", {}, {}, false, true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; });

}  // namespace
