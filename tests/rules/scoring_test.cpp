/*
 * Checks score_guess on a table of hand-written cases, then on whole ranges of four-peg codes,
 * where markers_by_counting gives the markers to compare with. code_number makes those codes from
 * plain numbers, so each run tries the same pairs. Markers are compared as ordered lists: the 2s
 * come first, then the 1s, then the 0s. all_exact is checked apart, on short marker lists.
 */
#include <array>
#include <algorithm>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "marker_count.h"
#include "scoring.h"

namespace {

using Pegs = Code;

struct ScoreCase {
  Pegs code;
  Pegs guess;
  std::vector<int> expected;  // the markers' numbers
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.code) << " scored against " << ::testing::PrintToString(c.guess);
}

class ScoreTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTable, Scores) {
  const ScoreCase& c = GetParam();
  const Pegs code = c.code;
  const Pegs guess = c.guess;
  MarkerList expected;
  for (int number : c.expected) {
    expected.push_back(static_cast<Marker>(number));
  }
  EXPECT_EQ(score_guess(code, guess), expected);
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(guess, c.guess);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreTable,
    ::testing::Values(ScoreCase{{1, 1, 2, 3}, {1, 2, 1, 1}, {2, 1, 1, 0}},
                      ScoreCase{{1, 2, 3, 4}, {1, 2, 3, 4}, {2, 2, 2, 2}},
                      ScoreCase{{6, 5, 4, 3, 2}, {6, 5, 4, 3, 2}, {2, 2, 2, 2, 2}},
                      ScoreCase{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {2, 2, 2, 2, 2, 2}},
                      ScoreCase{{1, 2, 3, 4}, {4, 3, 2, 1}, {1, 1, 1, 1}},
                      ScoreCase{{1, 2, 3, 4}, {5, 5, 6, 6}, {0, 0, 0, 0}},
                      ScoreCase{{1, 1, 1, 1}, {1, 2, 2, 2}, {2, 0, 0, 0}},
                      ScoreCase{{1, 2, 2, 2}, {2, 1, 1, 1}, {1, 1, 0, 0}},
                      ScoreCase{{3, 3, 5, 5}, {5, 3, 3, 5}, {2, 2, 1, 1}},
                      ScoreCase{{2, 2, 1, 1}, {1, 1, 1, 2}, {2, 1, 1, 0}},
                      ScoreCase{{4, 4, 4, 1, 2}, {4, 1, 1, 4, 4}, {2, 1, 1, 1, 0}},
                      ScoreCase{{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {1, 1, 1, 1, 1, 1}},
                      ScoreCase{{1, 2, 3, 4}, {1, -1, -1, -1}, {2, 0, 0, 0}},
                      ScoreCase{{1, 2, 3, 4}, {-1, -1, -1, -1}, {0, 0, 0, 0}},
                      ScoreCase{{}, {}, {}}));

// Writes n in base 6, lowest digit first, and adds 1 to each digit, so 0 to 1295 give each
// four-peg code once. For 11 the digits are 5, 1, 0, 0 and the code is 6, 2, 1, 1.
Pegs code_number(int n) {
  Pegs pegs(4);
  for (PegColor& peg : pegs) {
    peg = n % 6 + 1;
    n /= 6;
  }
  return pegs;
}

TEST(ScoreGuess, EveryPairOfFourPegCodesMatchesTheCountingDefinition) {
  std::array<Pegs, 1296> codes;
  for (int n = 0; n < 1296; ++n) {
    codes[static_cast<std::size_t>(n)] = code_number(n);
  }
  for (const Pegs& code : codes) {
    for (const Pegs& guess : codes) {
      ASSERT_EQ(score_guess(code, guess), markers_by_counting(code, guess))
          << ::testing::PrintToString(code) << " vs " << ::testing::PrintToString(guess);
    }
  }
}

TEST(ScoreGuess, SkippedPositionsNeverEarnMarkers) {
  for (int n = 0; n < 1296; ++n) {
    const Pegs code = code_number(n);
    // Each bit of mask blanks one position, from none at 0 to all four at 15. For n = 0 the guess
    // is {6, 2, 1, 1}, and mask 5 makes it {-1, 2, -1, 1}.
    for (int mask = 0; mask < 16; ++mask) {
      // 7 shares no factor with 1296, so the guesses too run through every code once as n does.
      Pegs guess = code_number((n * 7 + 11) % 1296);
      for (int bit = 0; bit < 4; ++bit) {
        if ((mask & (1 << bit)) != 0) {
          guess[static_cast<std::size_t>(bit)] = -1;
        }
      }
      ASSERT_EQ(score_guess(code, guess), markers_by_counting(code, guess));
    }
  }
}

TEST(AllExact, Cases) {
  EXPECT_TRUE(all_exact(marker_list({2, 2, 2, 2})));
  // With no markers there is none that fails to be exact.
  EXPECT_TRUE(all_exact({}));
  EXPECT_FALSE(all_exact(marker_list({2, 2, 2, 1})));
  EXPECT_FALSE(all_exact(marker_list({1, 2, 2, 2})));
  EXPECT_FALSE(all_exact(marker_list({2, 2, 2, 2, 0})));
}

}  // namespace
