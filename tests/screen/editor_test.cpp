/*
 * Checks how keys turn into a guess in the input window, by typing into a pseudo-terminal. Some
 * tests run only the guess reader, looping in a child process that reports each guess as numbers,
 * with -1 for an empty field; the others launch the whole program and watch its screen. The
 * reader's tests must wait for its first report before typing, which the helper does for them.
 * Later tests cover what surrounds the editor: where keys are read from, both Backspace bytes,
 * repainting, and the terminal's modes during and after a game.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "game.h"
#include "test_session.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "window_names.h"

namespace {

// The input window's entry row on the screen, and the fields' columns.
constexpr int entry_row = 21;
// The fields are nine columns apart. The longest name, magenta, takes seven, which leaves two
// blanks before the next field.
constexpr int field_columns[] = {2, 11, 20, 29, 38, 47};

// Reads guesses in a child, reporting each as "entries;".
void edit_in_child(PtyTerminal& terminal, int length) {
  // The child reads guess after guess until it is stopped, so a test can also see what the window
  // looks like after a guess is taken. The length is captured by value, and the secret is that
  // many pegs of colour 1.
  terminal.start_child([length] {
    TestGame game(SecretCode(Code(static_cast<std::size_t>(length), 1)), with_turns(10), LookChoice{});
    game.erase_all_windows();
    PtyTerminal::report("ready;");
    for (;;) {
      PtyTerminal::report(guess_text(game.read_guess()) + ";");
    }
    return 0;
  });
  ASSERT_TRUE(terminal.wait_for_report("ready;"));
}

// Keys by name, as press takes them, and the guess they should make. In `expected`, -1 is a field
// left empty.
struct KeyCase {
  std::string name;
  int length;
  std::vector<std::string> keys;
  Guess expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, YieldsTheGuess) {
  const KeyCase& c = GetParam();
  PtyTerminal terminal;
  edit_in_child(terminal, c.length);
  for (const std::string& key : c.keys) {
    terminal.press(key);
  }
  EXPECT_TRUE(terminal.wait_for_report(guess_text(c.expected) + ";"))
      << "reports: " << terminal.reports();
  // The call returned with exactly these keys: nothing is left over.
  EXPECT_EQ(terminal.reports(), "ready;" + guess_text(c.expected) + ";");
}

// Right keeps whatever a field holds, while Backspace and Delete both step back and clear. Take
// "delete clears the field before the cursor": r, g, b put the cursor in the fourth field, left in
// the third, and delete empties the second and stops there. Two rights pass the gap and the blue,
// and y completes 1 -1 4 3. In "ignored keys", home comes while the cursor is in the first field,
// where it has nowhere to go.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"colours", 4, {"r", "g", "b", "y"}, {1, 2, 4, 3}},
        KeyCase{"every colour", 6, {"m", "w", "y", "b", "g", "r"}, {5, 6, 3, 4, 2, 1}},
        KeyCase{"five", 5, {"r", "g", "b", "y", "m"}, {1, 2, 4, 3, 5}},
        KeyCase{"right skips every field", 4, {"right", "right", "right", "right"}, {-1, -1, -1, -1}},
        KeyCase{"right on the last field returns", 4, {"r", "right", "right", "right"}, {1, -1, -1, -1}},
        KeyCase{"skip then fill", 4, {"r", "right", "right", "w"}, {1, -1, -1, 6}},
        KeyCase{"backspace clears the field before", 4, {"r", "g", "backspace", "b", "y", "m"},
                {1, 4, 3, 5}},
        KeyCase{"left and refill moves one field on", 4,
                {"r", "g", "b", "left", "left", "w", "m", "y"}, {1, 6, 5, 3}},
        KeyCase{"delete clears the field before the cursor", 4,
                {"r", "g", "b", "left", "delete", "right", "right", "y"}, {1, -1, 4, 3}},
        KeyCase{"cleared field stays empty", 4, {"r", "g", "delete", "right", "b", "y"},
                {1, -1, 4, 3}},
        KeyCase{"left at the start does nothing", 4, {"left", "left", "r", "g", "b", "y"},
                {1, 2, 4, 3}},
        KeyCase{"backspace and delete at the start do nothing", 4,
                {"r", "left", "backspace", "delete", "g", "right", "right", "right"},
                {2, -1, -1, -1}},
        KeyCase{"ignored keys", 4,
                {"R", "G", "Y", "B", "M", "W", "enter", "5", "up", "down", "home", "f1",
                 "x", " ", "\t", "r", "g", "b", "y"},
                {1, 2, 4, 3}},
        KeyCase{"escape is ignored", 4, {"escape", "r", "g", "b", "y"}, {1, 2, 4, 3}}));

TEST(Editor, FieldsShowNamesAndTheCursorWaitsInTheCurrentField) {
  PtyTerminal terminal;
  edit_in_child(terminal, 4);
  terminal.settle();
  EXPECT_EQ(terminal.cursor().row, entry_row);
  EXPECT_EQ(terminal.cursor().column, field_columns[0]);

  terminal.type("m");
  ASSERT_TRUE(terminal.wait_for_text(entry_row, field_columns[0], "magenta"));
  terminal.settle();
  // In the entry row a name is drawn in the default colour, not in the colour it names.
  EXPECT_TRUE(shows_text(terminal, entry_row, field_columns[0], "magenta", false, default_colour));
  EXPECT_EQ(terminal.cursor().column, field_columns[1]);

  // Yellow goes into the second field and moves the cursor to the third, so it takes two lefts to
  // get back to the first.
  terminal.type("y");
  terminal.press("left");
  terminal.press("left");
  terminal.settle();
  EXPECT_EQ(terminal.cursor().column, field_columns[0]);
  // A shorter name leaves no trace of the longer one.
  terminal.type("r");
  ASSERT_TRUE(terminal.wait_for_text(entry_row, field_columns[0], "red    "));
  terminal.settle();
  EXPECT_EQ(terminal.text(entry_row, field_columns[1], 7), "yellow ");
  EXPECT_EQ(terminal.cursor().column, field_columns[1]);

  // The cursor goes from the second field to the third, and Backspace then clears the second and
  // returns there. The first field must not change.
  terminal.press("right");
  terminal.press("backspace");
  terminal.settle();
  EXPECT_EQ(terminal.text(entry_row, field_columns[1], 7), "       ");
  EXPECT_EQ(terminal.text(entry_row, field_columns[0], 7), "red    ");
  EXPECT_EQ(terminal.cursor().column, field_columns[1]);

  terminal.type("b");
  terminal.press("right");
  terminal.settle();
  EXPECT_EQ(terminal.cursor().column, field_columns[3]);
  terminal.type("w");
  ASSERT_TRUE(terminal.wait_for_report("1 4 -1 6;"));
  // The report can arrive while the window is still being redrawn for the next guess, so the
  // screen has to come to rest before the empty box is read.
  terminal.settle();
  // Only the box is left.
  EXPECT_EQ(terminal.text(entry_row, 0, 60), "│" + std::string(58, ' ') + "│");
  EXPECT_EQ(terminal.cursor().column, field_columns[0]);
}

// Standard input from a file is never played as keys: the keys come from
// the terminal the game is played on.
TEST(Editor, InputFromAFileIsNotPlayedTheTerminalIs) {
  PtyTerminal terminal;
  // The true asks for standard input from a file instead of the terminal.
  terminal.start_program({}, LaunchOptions{true});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("rg");
  // Green in the second field means that r and g were the first keys played. Anything read from
  // the file before them would have moved them along.
  ASSERT_TRUE(terminal.wait_for_text(entry_row, field_columns[1], "green"));
  terminal.type("qy");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.error_output(), "");
  EXPECT_TRUE(restored(terminal));
}

}  // namespace

namespace {

struct BackspaceCase {
  std::string term;
  std::string code;
};

// The code is written as a number, 127 or 8, because neither byte can be printed.
void PrintTo(const BackspaceCase& c, std::ostream* out) {
  *out << c.term << " " << static_cast<int>(c.code[0]);
}

class BackspaceCodes : public ::testing::TestWithParam<BackspaceCase> {};

// The Backspace key sends DEL or Ctrl-H, whatever the terminal description
// says; both clear the field before the cursor.
TEST_P(BackspaceCodes, ClearTheFieldBeforeTheCursor) {
  PtyTerminal terminal(24, 80, GetParam().term);
  edit_in_child(terminal, 4);
  // Red and green, then the code clears green, and blue and yellow fill the second and third
  // fields. Two more codes clear those again, white and magenta replace them, and right on the
  // last field hands in 1 6 5 -1.
  terminal.type("rg" + GetParam().code + "by");
  terminal.type(GetParam().code + GetParam().code + "wm");
  terminal.press("right");
  EXPECT_TRUE(terminal.wait_for_report("1 6 5 -1;")) << terminal.reports();
}

// Both bytes are tried with each description, so at least one of them is not what the description
// gives for the key.
INSTANTIATE_TEST_SUITE_P(Terminals, BackspaceCodes,
                         ::testing::Values(BackspaceCase{"vt100", "\x7f"}, BackspaceCase{"vt100", "\x08"},
                                           BackspaceCase{"xterm", "\x7f"}, BackspaceCase{"xterm", "\x08"}));

// Ctrl-L paints the whole screen anew, as it should be, after something
// else has written over it; the guess being typed stays.
TEST(Editor, ControlLRepaintsTheWholeScreen) {
  PtyTerminal terminal;
  start_with_two_fields(terminal);
  terminal.settle();
  const std::string before = terminal.screen_text();
  terminal.scribble("\x1b[2J\x1b[5;5Hnoise from another program");
  // Makes sure the screen really was spoiled; otherwise the comparison after Ctrl-L would prove
  // nothing.
  ASSERT_NE(terminal.screen_text(), before);
  terminal.type("\x0c");
  terminal.settle();
  EXPECT_EQ(terminal.screen_text(), before);
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 20);
  // Two colours complete the guess only if the two typed before the repaint were kept.
  terminal.type("by");
  EXPECT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
}

// Output flow control is off while the game runs, so Ctrl-S cannot freeze
// it without a sign; the modes come back as they were.
TEST(Editor, ControlSDoesNotFreezeTheGame) {
  PtyTerminal terminal;
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  // With IXON set, the terminal driver would act on Ctrl-S itself and hold back all output.
  EXPECT_EQ(terminal.modes_now().c_iflag & IXON, 0U);
  terminal.type("\x13");
  terminal.type("r");
  EXPECT_TRUE(terminal.wait_for_text(21, 2, "red", 2000));
  // Ctrl-C ends the game with status 0. The modes are compared only after the exit, once the
  // program has had its chance to put them back.
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
