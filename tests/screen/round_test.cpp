/*
 * Runs the game in a child process on a pseudo-terminal, types guesses as key presses, and
 * compares text and colour in screen cells with what the seed predicts. The child and the test
 * derive the same codes from one shared seed, so the test knows the hidden code without asking the
 * child. Each test waits for a text or a report, lets the screen settle, and only then reads
 * cells. Those waits are ASSERTs, which end the test at once, while the cell checks are EXPECTs,
 * so one run can show several wrong cells.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "game.h"
#include "signals.h"
#include "pty_terminal.h"
#include "scoring.h"
#include "screen_checks.h"
#include "test_session.h"
#include "window_names.h"

namespace {

using Pegs = Code;

constexpr std::uint32_t seed = 20261218;

// Plays one round in a child and reports its result.
void round_in_child(PtyTerminal& terminal, int length, int max_guesses) {
  // The result is reported before the wait for a key, so the parent can inspect the final board
  // before the child reaches restore_terminal.
  terminal.start_child([=] {
    TestGame game(SecretCode(length, seed), with_turns(max_guesses), LookChoice{});
    PtyTerminal::report(game.play_round() ? "won;" : "lost;");
    wait_for_a_key();
    restore_terminal();
    return 0;
  });
}

// The revealed code sits in row 1, in the same columns as the guesses below it. `columns` is
// indexed without a check, so it needs at least one entry per peg.
void expect_revealed(const PtyTerminal& terminal, const Pegs& code, const std::vector<int>& columns) {
  for (std::size_t j = 0; j < code.size(); ++j) {
    EXPECT_TRUE(shows(terminal, 1, 21 + columns[j], "X", true, peg_colour(code[j])));
  }
}

// Columns of the marks; adding 21 gives the column of the matching peg, so the first mark is at 2
// and its peg at 23.
const std::vector<int> four_columns = {2, 6, 10, 14};

TEST(Round, RightFirstGuessWins) {
  const Pegs code = codes_of(seed, 4, 1)[0];
  PtyTerminal terminal;
  round_in_child(terminal, 4, 10);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type(keys_for(code));
  ASSERT_TRUE(terminal.wait_for_report("won;"));
  terminal.settle();
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_TRUE(shows(terminal, 18, 21 + four_columns[j], "X", true, peg_colour(code[j])));
    EXPECT_TRUE(shows(terminal, 18, four_columns[j], "X", true, red));
  }
  // Turns fill the board upwards from row 18, so a win on the first turn must leave row 17 blank
  // on both sides.
  EXPECT_EQ(terminal.text(17, 1, 15), std::string(15, ' '));
  EXPECT_EQ(terminal.text(17, 22, 15), std::string(15, ' '));
  expect_revealed(terminal, code, four_columns);
}

TEST(Round, RightGuessOnTheLastTurnWins) {
  const Pegs code = codes_of(seed, 4, 1)[0];
  PtyTerminal terminal;
  round_in_child(terminal, 4, 3);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type(keys_for(wrong_guess(code)) + keys_for(wrong_guess(code)) + keys_for(code));
  ASSERT_TRUE(terminal.wait_for_report("won;"));
  terminal.settle();
  // The third turn is drawn two rows above the first: 18 - 2 = 16.
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_TRUE(shows(terminal, 16, four_columns[j], "X", true, red));
  }
  expect_revealed(terminal, code, four_columns);
}

TEST(Round, LastTurnUsedUpLosesWithEveryRowDrawn) {
  const Pegs code = codes_of(seed, 5, 1)[0];
  const std::vector<int> columns = {2, 5, 8, 11, 14};
  PtyTerminal terminal;
  round_in_child(terminal, 5, 4);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // Each turn shifts the code by one more place, so each scores its own way.
  std::vector<Pegs> guesses;
  for (int turn = 0; turn < 4; ++turn) {
    Pegs guess = wrong_guess(code);
    // Turn 0 places the code's own peg at position 0, turn 1 at position 1, and so on.
    guess[static_cast<std::size_t>(turn)] = code[static_cast<std::size_t>(turn)];
    guesses.push_back(guess);
    terminal.type(keys_for(guess));
  }
  ASSERT_TRUE(terminal.wait_for_report("lost;"));
  terminal.settle();
  for (int turn = 0; turn < 4; ++turn) {
    const int row = 18 - turn;
    const Pegs& guess = guesses[static_cast<std::size_t>(turn)];
    const MarkerList markers = score_guess(code, guess);
    for (std::size_t j = 0; j < 5; ++j) {
      EXPECT_TRUE(shows(terminal, row, 21 + columns[j], "X", true, peg_colour(guess[j])));
      // A position without a mark must be blank, so a stray mark fails too.
      if (markers[j] == Marker::none) {
        EXPECT_EQ(terminal.cell(row, columns[j]).text, " ");
      } else {
        EXPECT_TRUE(shows(terminal, row, columns[j], "X", true, markers[j] == Marker::exact ? red : white));
      }
    }
  }
  // Four turns occupy rows 18 to 15; row 14 would belong to a fifth.
  EXPECT_EQ(terminal.text(14, 1, 15), std::string(15, ' '));
  expect_revealed(terminal, code, columns);
}

TEST(Round, SkippedPositionsUseUpATurn) {
  const Pegs code = codes_of(seed, 6, 1)[0];
  PtyTerminal terminal;
  round_in_child(terminal, 6, 1);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type(keys_for({code[0], code[1]}));
  // Two typed pegs and four skips cover all six positions, which completes the only turn.
  for (int i = 0; i < 4; ++i) {
    terminal.press("right");
  }
  ASSERT_TRUE(terminal.wait_for_report("lost;"));
  terminal.settle();
  EXPECT_TRUE(shows(terminal, 18, 3, "X", true, red));
  EXPECT_TRUE(shows(terminal, 18, 5, "X", true, red));
  // The third position was skipped, so it keeps the plain X instead of a coloured peg.
  EXPECT_TRUE(shows(terminal, 18, 21 + 7, "X", false, default_colour));
  expect_revealed(terminal, code, {3, 5, 7, 9, 11, 13});
}

TEST(Round, NoTurnsLosesAtOnceWithTheCodeRevealed) {
  const Pegs code = codes_of(seed, 4, 1)[0];
  PtyTerminal terminal;
  round_in_child(terminal, 4, 0);
  // With zero turns no key is typed, so the report is the first thing to wait for; the title is
  // checked afterwards.
  ASSERT_TRUE(terminal.wait_for_report("lost;"));
  terminal.settle();
  EXPECT_TRUE(shows_text(terminal, 1, 5, "Kolorwright", false, default_colour));
  EXPECT_EQ(terminal.text(18, 18, 2), "  ");
  expect_revealed(terminal, code, four_columns);
}

TEST(Round, SecondRoundDrawsTheNextCodeOnAnErasedBoard) {
  // Both codes come from one seeded sequence, as the session draws them: the second round must use
  // codes[1].
  const std::vector<Pegs> codes = codes_of(seed, 4, 2);
  PtyTerminal terminal;
  terminal.start_child([] { return play_session(SecretCode(4, seed), with_turns(10), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type(keys_for(wrong_guess(codes[0])) + keys_for(codes[0]));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!"));
  // The question appears where the win message stood, so the two waits must keep this order.
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again?", 4000));
  terminal.press("enter");
  // The board is painted afresh: the hidden code and no rows of turns.
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  terminal.settle();
  // Ten turns could reach up to row 9; checking from row 4 also covers the space above them.
  for (int row = 4; row <= 18; ++row) {
    EXPECT_EQ(terminal.text(row, 1, 15), std::string(15, ' ')) << row;
    EXPECT_EQ(terminal.text(row, 22, 15), std::string(15, ' ')) << row;
  }
  EXPECT_EQ(terminal.text(21, 1, 58), std::string(58, ' '));
  EXPECT_TRUE(shows(terminal, 1, 23, "X", false, default_colour));
  // Winning with codes[1] on the first guess shows that the session moved on to the next code.
  terminal.type(keys_for(codes[1]));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!"));
  expect_revealed(terminal, codes[1], four_columns);
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again?", 4000));
  terminal.type("n");
  const int status = terminal.wait_exit();
  EXPECT_TRUE(exited_with(status, 0)) << status;
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
