/*
 * Draws boards in a child process on a pseudo-terminal and compares the resulting screen cell by
 * cell, with boldness and colour. Child and test move in step: the child reports "drawn;" and
 * waits for a key, then shows the code, reports "revealed;" and waits again. A test therefore
 * waits for the report and lets the screen settle before it reads any cell. Turns fill the board
 * from the bottom row upwards, and peg columns lie 21 to the right of the marker columns.
 */
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "board_geometry.h"
#include "game.h"
#include "test_session.h"
#include "signals.h"
#include "pty_terminal.h"
#include "scoring.h"
#include "screen_checks.h"
#include "window_names.h"

namespace {

using Pegs = Code;

struct Turn {
  Pegs guess;
};

// Draws a board for a fixed code in a child, then reveals the code after one
// key and ends after another.
void draw_in_child(PtyTerminal& terminal, Pegs code, int max_guesses, std::vector<Turn> turns) {
  // The lambda copies the code, the turn limit and the guesses, so the child does not depend on
  // this function's parameters staying alive.
  terminal.start_child([=] {
    TestGame game(SecretCode(code), with_turns(max_guesses), LookChoice{});
    game.erase_all_windows();
    game.draw_board();
    for (std::size_t t = 0; t < turns.size(); ++t) {
      const int turn = static_cast<int>(t);
      game.draw_guess(turn, turns[t].guess);
      // Marks are scored here from the same code, so a test lists only its guesses.
      game.draw_markers(turn, score_guess(code, turns[t].guess));
    }
    PtyTerminal::report("drawn;");
    // Holds the board with its code still hidden; without this pause the reveal could overwrite
    // those cells before the test has read them.
    wait_for_a_key();
    game.draw_code(true);
    PtyTerminal::report("revealed;");
    wait_for_a_key();
    restore_terminal();
    return 0;
  });
}

using Expected = std::map<std::pair<int, int>, std::string>;

// Every cell inside the windows' borders: the expected ones as listed, the
// rest blank.
::testing::AssertionResult only_these_inside(const PtyTerminal& terminal, const Expected& expected) {
  // Starting one cell in and stopping one short leaves out the border on each side. The first
  // wrong cell ends the check and is named along with the whole screen.
  for (const WindowBox& box : board_windows()) {
    for (int row = box.top + 1; row < box.top + box.height - 1; ++row) {
      for (int column = box.left + 1; column < box.left + box.width - 1; ++column) {
        const auto found = expected.find({row, column});
        // A cell missing from the map must be blank, so stray output fails as surely as missing
        // output. Only the text is compared here; colour and boldness need shows() or
        // shows_text().
        const std::string want = found == expected.end() ? " " : found->second;
        if (terminal.cell(row, column).text != want) {
          return ::testing::AssertionFailure()
                 << "(" << row << ", " << column << ") in " << box.name << " shows '"
                 << terminal.cell(row, column).text << "', not '" << want << "'\n"
                 << terminal.screen_text();
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

void add_text(Expected& expected, int row, int column, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Spaces are left out because an absent cell already means blank. Each byte takes one column,
    // so the text must be plain ASCII.
    if (text[i] != ' ') {
      expected[{row, column + static_cast<int>(i)}] = std::string(1, text[i]);
    }
  }
}

Expected title_and_legend() {
  Expected expected;
  add_text(expected, 1, 5, "Kolorwright");
  add_text(expected, 1, 40, "Colors: ");
  add_text(expected, 2, 40, "RED, BLUE, ");
  add_text(expected, 3, 40, "WHITE, GREEN, ");
  add_text(expected, 4, 40, "YELLOW, MAGENTA");
  // The one addition to the board: in the info window's last free row.
  add_text(expected, 18, 40, "Press ? for help");
  return expected;
}

TEST(Board, DefaultGameAfterTwoTurns) {
  PtyTerminal terminal;
  // Against 1 2 3 4 the first guess has two pegs in place and two swapped, so it earns two exact
  // and two colour-only marks. The second guess, all 6, earns none.
  draw_in_child(terminal, {1, 2, 3, 4}, 10, {{{1, 2, 4, 3}}, {{6, 6, 6, 6}}});
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();

  Expected expected = title_and_legend();
  // Row 1 is the hidden code, row 18 the first turn and row 17 the second.
  for (int column : {23, 27, 31, 35}) {
    expected[{1, column}] = "X";
    expected[{17, column}] = "X";
    expected[{18, column}] = "X";
  }
  add_text(expected, 9, 18, "10");
  // Number n stands on row 19 - n: 9 on row 10 and 1 on row 18. The 10 above them needs two digits
  // and so starts one column further left.
  for (int number = 9; number >= 1; --number) {
    add_text(expected, 18 - number + 1, 19, std::to_string(number));
  }
  for (int column : {2, 6, 10, 14}) {
    expected[{18, column}] = "X";
  }
  EXPECT_TRUE(only_these_inside(terminal, expected));

  EXPECT_TRUE(shows_text(terminal, 1, 5, "Kolorwright", false, default_colour));
  // The hidden code shows plain X marks in the default colour, so that nothing of it can be read
  // before the reveal.
  for (int column : {23, 27, 31, 35}) {
    EXPECT_TRUE(shows(terminal, 1, column, "X", false, default_colour));
    EXPECT_TRUE(shows(terminal, 17, column, "X", true, white));
  }
  // The guess was 1 2 4 3, so blue comes before yellow here, while the revealed code further down
  // has them the other way round.
  const int turn0_colours[] = {red, green, blue, yellow};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(shows(terminal, 18, 23 + 4 * i, "X", true, turn0_colours[i]));
  }
  // Exact marks come first, in red, and colour-only marks follow in white.
  EXPECT_TRUE(shows(terminal, 18, 2, "X", true, red));
  EXPECT_TRUE(shows(terminal, 18, 6, "X", true, red));
  EXPECT_TRUE(shows(terminal, 18, 10, "X", true, white));
  EXPECT_TRUE(shows(terminal, 18, 14, "X", true, white));
  EXPECT_TRUE(shows_text(terminal, 9, 18, "10", false, default_colour));
  EXPECT_TRUE(shows(terminal, 18, 19, "1", false, default_colour));

  terminal.type("k");
  ASSERT_TRUE(terminal.wait_for_report("revealed;"));
  terminal.settle();
  const int code_colours[] = {red, green, yellow, blue};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(shows(terminal, 1, 23 + 4 * i, "X", true, code_colours[i]));
  }
  terminal.type("k");
  EXPECT_EQ(terminal.wait_exit(), 0);
}

TEST(Board, LegendPiecesCarryTheirAttributes) {
  PtyTerminal terminal;
  draw_in_child(terminal, {1, 2, 3, 4}, 10, {});
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  struct Piece {
    int row;
    int column;
    std::string text;
    bool bold;
    int colour;
  };
  // The pieces join up without gaps: RED fills columns 40 to 42, its separator 43 and 44, and BLUE
  // starts at 45. WHITE shares one piece with its comma because both are bold in the default
  // colour, unlike a white peg on the board.
  const Piece pieces[] = {
      {1, 40, "Colors: ", false, default_colour}, {2, 40, "RED", true, red},
      {2, 43, ", ", true, default_colour},         {2, 45, "BLUE", true, blue},
      {2, 49, ", ", true, default_colour},         {3, 40, "WHITE, ", true, default_colour},
      {3, 47, "GREEN", true, green},               {3, 52, ", ", true, default_colour},
      {4, 40, "YELLOW", true, yellow},             {4, 46, ", ", true, default_colour},
      {4, 48, "MAGENTA", true, magenta},
  };
  for (const Piece& piece : pieces) {
    EXPECT_TRUE(shows_text(terminal, piece.row, piece.column, piece.text, piece.bold, piece.colour));
  }
}

class TurnNumbers : public ::testing::TestWithParam<int> {};

TEST_P(TurnNumbers, FillTheRowsOfTheirTurns) {
  const int turns = GetParam();
  PtyTerminal terminal;
  draw_in_child(terminal, {1, 2, 3, 4}, turns, {});
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  // The numbers count down the window from 15 to 1, and those above the turn limit must be blank.
  // With 10 turns the top five rows are empty and the 10 stands in window row 6, which is screen
  // row 9.
  for (int window_row = 1; window_row <= 15; ++window_row) {
    const int number = 16 - window_row;
    // Room for two digits and the terminating null; the format pads a single digit with a space on
    // the left.
    char text[3];
    std::snprintf(text, sizeof text, "%2d", number);
    const std::string expected = number <= turns ? text : "  ";
    EXPECT_TRUE(shows_text(terminal, 3 + window_row, 18, expected, false, default_colour))
        << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnNumbers, ::testing::Values(1, 10, 15));

// The columns are those of the markers; adding 21 gives the columns of the pegs.
struct LengthCase {
  Pegs code;
  std::vector<int> columns;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LengthCase. A failing case is then printed as, say, "5 pegs".
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.code.size() << " pegs"; }

class CodeLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(CodeLengths, PegsAndMarkersStandInTheirColumns) {
  const LengthCase& c = GetParam();
  // The first turn is the code reversed; the last turn of fifteen is the code.
  const Pegs reversed(c.code.rbegin(), c.code.rend());
  // All fifteen rows are filled, the middle ones with colour 6, so that both the lowest and the
  // highest row are tested.
  std::vector<Turn> turns(15, Turn{Pegs(c.code.size(), 6)});
  turns.front().guess = reversed;
  turns.back().guess = c.code;
  PtyTerminal terminal;
  draw_in_child(terminal, c.code, 15, turns);
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  // For the five-peg code the reversed guess agrees only in the middle, which makes one exact mark
  // and four colour-only ones.
  const MarkerList first = score_guess(c.code, reversed);
  for (std::size_t j = 0; j < c.code.size(); ++j) {
    const int column = c.columns[j];
    EXPECT_TRUE(shows(terminal, 1, 21 + column, "X", false, default_colour));
    // Turn 0 on the bottom line, turn 14 just below the top border.
    EXPECT_TRUE(shows(terminal, 18, 21 + column, "X", true, peg_colour(reversed[j])));
    EXPECT_TRUE(shows(terminal, 4, 21 + column, "X", true, peg_colour(c.code[j])));
    // The last guess is the code itself, so every marker in its row is red.
    EXPECT_TRUE(shows(terminal, 4, column, "X", true, red));
    if (first[j] == Marker::none) {
      EXPECT_TRUE(shows(terminal, 18, column, " ", false, default_colour));
    } else {
      EXPECT_TRUE(shows(terminal, 18, column, "X", true, first[j] == Marker::exact ? red : white));
    }
  }
  terminal.type("k");
  ASSERT_TRUE(terminal.wait_for_report("revealed;"));
  terminal.settle();
  // After the reveal the same cells of row 1 must turn bold and take the colours of the code.
  for (std::size_t j = 0; j < c.code.size(); ++j) {
    EXPECT_TRUE(shows(terminal, 1, 21 + c.columns[j], "X", true, peg_colour(c.code[j])));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CodeLengths,
    ::testing::Values(LengthCase{{1, 2, 3, 3}, {2, 6, 10, 14}},
                      LengthCase{{5, 4, 3, 2, 1}, {2, 5, 8, 11, 14}},
                      LengthCase{{6, 1, 5, 2, 4, 3}, {3, 5, 7, 9, 11, 13}}));

TEST(Board, MarkerRowShowsSortedMarksAndBlanks) {
  PtyTerminal terminal;
  // 2 1 1 0 against this code.
  draw_in_child(terminal, {1, 1, 2, 3}, 10, {{{1, 2, 1, 1}}, {{5, 5, 5, 5}}});
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  EXPECT_TRUE(shows(terminal, 18, 2, "X", true, red));
  EXPECT_TRUE(shows(terminal, 18, 6, "X", true, white));
  EXPECT_TRUE(shows(terminal, 18, 10, "X", true, white));
  // The fourth marker column, 14, stays blank since one peg of the guess earned nothing. The row
  // above belongs to the guess of 5s, a colour the code lacks, so it is blank throughout.
  EXPECT_EQ(terminal.text(18, 1, 15), " X   X   X     ");
  EXPECT_EQ(terminal.text(17, 1, 15), std::string(15, ' '));
}

TEST(Board, SkippedPositionIsAPlainMarkUnlikeEveryPeg) {
  PtyTerminal terminal;
  // The -1 positions are the skipped ones. The 6 between them is a white peg, the colour easiest
  // to mistake for a plain mark, and boldness and colour must both tell them apart.
  draw_in_child(terminal, {1, 2, 3, 4}, 10, {{{-1, 6, -1, 2}}});
  ASSERT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  EXPECT_TRUE(shows(terminal, 18, 23, "X", false, default_colour));
  EXPECT_TRUE(shows(terminal, 18, 27, "X", true, white));
  EXPECT_TRUE(shows(terminal, 18, 31, "X", false, default_colour));
  EXPECT_TRUE(shows(terminal, 18, 35, "X", true, green));
}

}  // namespace
