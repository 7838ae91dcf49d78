/*
 * Plays short rounds against known codes to check marks and how a round ends: won, out of turns,
 * or lost from the start with none allowed.
 */
#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "round.h"

namespace {

using Pegs = Code;

TEST(Round, RecordsEachTurnWithItsMarksAndSettlesAWin) {
  Round round(Settings{4, 3}, Pegs{1, 1, 2, 3});
  // The first 1 is in place, giving the 2. The code's 1, 2 and 3 remain against 2, 1 and 1: the 2
  // and one 1 pair up, giving two 1s, and the last peg gets 0.
  EXPECT_EQ(round.play(Guess{1, 2, 1, 1}).markers, marker_list({2, 1, 1, 0}));
  EXPECT_EQ(round.state(), RoundState::in_play);
  // A right guess on the last allowed turn wins.
  round.play(Guess{-1, -1, -1, -1});
  EXPECT_EQ(round.play(Guess{1, 1, 2, 3}).markers, marker_list({2, 2, 2, 2}));
  EXPECT_EQ(round.state(), RoundState::won);
  ASSERT_EQ(round.turns().size(), 3U);
  EXPECT_EQ(round.turns()[1].guess, (Guess{-1, -1, -1, -1}));
  EXPECT_EQ(round.turns()[1].markers, marker_list({0, 0, 0, 0}));
}

TEST(Round, LostWhenTheLastTurnIsUsed) {
  Round round(Settings{4, 2}, Pegs{1, 2, 3, 4});
  round.play(Guess{4, 3, 2, 1});
  EXPECT_FALSE(round.over());
  round.play(Guess{1, 2, 3, 5});
  EXPECT_EQ(round.state(), RoundState::lost);
}

TEST(Round, NoTurnsIsLostAtOnce) {
  EXPECT_EQ(Round(Settings{4, 0}, Pegs{1, 2, 3, 4}).state(), RoundState::lost);
}

}  // namespace
