/*
 * Checks that a round survives packing and unpacking unchanged. Each table row is played out as a
 * live round, given its ending and flags, packed, unpacked and compared with the live one.
 * Expected state and marks come from that live round, so the test shows that the two agree, not
 * that the scoring is right.
 */
#include "packed_round.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PackCase {
  const char* name;
  Settings settings;
  Code code;
  std::vector<Guess> guesses;
  bool abandon, assisted, replay;
};

// A round unpacked is the round packed: its setting, code, state, flags and
// every turn, marks included, scored again.
TEST(PackedRound, UnpacksToTheRoundPacked) {
  Variant blanks;
  blanks.colours = 8;
  blanks.blanks = true;
  Variant few;
  few.colours = 3;
  few.no_repeats = true;
  // The code of the row using this holds no 8, so no guess wins early and all fifteen turns are
  // filled.
  const std::vector<Guess> fifteen(15, Guess{8, 8, 8, 8, 8, 8});
  const PackCase cases[] = {
      {"won", Settings{4, 10}, {1, 2, 3, 4}, {{1, 1, 2, 2}, {1, 2, 3, 4}}, false, false, false},
      {"lost in every turn there is, 6 pegs", Settings{6, 15}, {1, 2, 3, 4, 5, 7}, fifteen, false, false, false},
      {"left, assisted, a replay, hard", Settings{5, 12, true}, {5, 5, 6, 6, 7}, {{5, 5, 6, 6, 8}}, true, true,
       true},
      {"holes in the code, an empty field", Settings{6, 8, false, blanks}, {0, 8, 0, 1, 2, 0},
       {{no_peg, 8, 0, 1, 2, 3}, {0, 8, 0, 1, 2, 0}}, false, false, false},
      {"three colours, nothing played", Settings{4, 1, false, few}, {1, 2, 3, 1}, {}, true, false, false},
  };
  for (const PackCase& c : cases) {
    Round round(c.settings, c.code, 2147483646U);
    for (const Guess& guess : c.guesses) {
      round.play(guess);
    }
    if (c.abandon) {
      // Leaves the round with turns unused, so its state cannot be worked out from the guesses
      // alone.
      round.abandon();
    }
    if (c.assisted) {
      round.mark_assisted();
    }
    if (c.replay) {
      round.mark_replay();
    }
    const Round back = PackedRound(round).unpacked();
    EXPECT_EQ(back.settings(), round.settings()) << c.name;
    EXPECT_EQ(back.code(), round.code()) << c.name;
    EXPECT_EQ(back.start_state(), 2147483646U) << c.name;
    EXPECT_EQ(back.state(), round.state()) << c.name;
    EXPECT_EQ(back.assisted(), c.assisted) << c.name;
    EXPECT_EQ(back.replay(), c.replay) << c.name;
    // Stops the test on a wrong count, since the loop below indexes both turn lists.
    ASSERT_EQ(back.turns().size(), c.guesses.size()) << c.name;
    for (std::size_t turn = 0; turn < c.guesses.size(); ++turn) {
      EXPECT_EQ(back.turns()[turn].guess, round.turns()[turn].guess) << c.name << ", turn " << turn;
      EXPECT_EQ(back.turns()[turn].markers, round.turns()[turn].markers) << c.name << ", turn " << turn;
    }
  }
}

}  // namespace
