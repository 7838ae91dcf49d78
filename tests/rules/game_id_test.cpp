#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "game_id.h"
#include "round.h"
#include "secret_code.h"
#include "share.h"

namespace {

std::string codes_of(const GameId& id, int rounds) {
  SecretCode code(id.code_length, id.state);
  std::string text;
  for (int round = 0; round < rounds; ++round) {
    code.generate();
    text += round == 0 ? "" : " ";
    for (PegColor peg : code.pegs()) {
      text += std::to_string(peg.number());
    }
  }
  return text;
}

struct IdCase {
  GameId id;
  std::string text;
  std::string codes;  // the first three rounds, computed once
};

// The same ID plays the same codes on every build: state 1 is the seed 1 of
// the generator's own table (1 1 5 3, then 4 2 1 5).
TEST(GameId, TableOfIdsAndTheirCodes) {
  const IdCase cases[] = {
      {{4, 10, 1}, "4-10-0000001R", "1153 4215 5634"},
      {{4, 10, 2026}, "4-10-00001ZAN", "1362 3423 2563"},
      {{5, 12, 123456789}, "5-12-03NQK8NA", "26543 12114 13355"},
      {{6, 15, 2147483646}, "6-15-1ZZZZZYR", "662435 622143 266326"},
      {{4, 1, 987654321}, "4-1-0XDWT5HM", "5634 1336 3362"},
  };
  for (const IdCase& c : cases) {
    EXPECT_EQ(format_game_id(c.id), c.text);
    std::string error;
    const auto parsed = parse_game_id(c.text, error);
    ASSERT_TRUE(parsed) << c.text << ": " << error;
    EXPECT_EQ(parsed->code_length, c.id.code_length);
    EXPECT_EQ(parsed->max_guesses, c.id.max_guesses);
    EXPECT_EQ(parsed->state, c.id.state);
    EXPECT_EQ(codes_of(*parsed, 3), c.codes);
  }
}

TEST(GameId, CaseAndLookalikesDoNotMatter) {
  std::string error;
  const auto lower = parse_game_id("5-12-03nqk8na", error);
  ASSERT_TRUE(lower) << error;
  EXPECT_EQ(lower->state, 123456789U);
  // O reads as 0, and I and L as 1, in either case.
  for (const char* alias : {"4-10-OOOOOOiR", "4-10-oooooolR", "4-10-0000001R", "4-10-000000LR", "4-10-00000OIr"}) {
    const auto parsed = parse_game_id(alias, error);
    ASSERT_TRUE(parsed) << alias << ": " << error;
    EXPECT_EQ(parsed->state, 1U) << alias;
  }
}

// A mistyped ID is refused, never played as another game: every single
// wrong character, and every swap of two neighbours that changes it, over
// IDs in which every pair of characters stands side by side somewhere.
TEST(GameId, EveryMistypeIsRefused) {
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  std::vector<std::string> ids = {"5-12-03NQK8NA", "4-10-00001ZAN"};
  for (std::uint32_t first = 0; first < 32; ++first) {
    for (std::uint32_t second = 0; second < 32; ++second) {
      if (first != second) {
        ids.push_back(format_game_id(GameId{4 + static_cast<int>(first % 3), 1 + static_cast<int>(second % 15),
                                            first * 32 + second + (first == 0 ? 32 * 32 : 0)}));
      }
    }
  }
  std::set<std::pair<char, char>> swapped_pairs;
  for (const std::string& id : ids) {
    const std::size_t start = id.rfind('-') + 1;
    for (std::size_t i = start; i < id.size(); ++i) {
      for (char c : alphabet) {
        if (c == id[i]) {
          continue;
        }
        std::string typo = id;
        typo[i] = c;
        std::string error;
        EXPECT_FALSE(parse_game_id(typo, error)) << typo;
      }
      if (i + 1 < id.size() && id[i] != id[i + 1]) {
        std::string swapped = id;
        std::swap(swapped[i], swapped[i + 1]);
        std::string error;
        EXPECT_FALSE(parse_game_id(swapped, error)) << swapped;
        swapped_pairs.insert(std::minmax(id[i], id[i + 1]));
      }
    }
  }
  EXPECT_EQ(swapped_pairs.size(), 32U * 31U / 2U);
}

TEST(GameId, MalformedIdsSayWhy) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "reads like"},
      {"4-10", "reads like"},
      {"x-10-0000001R", "reads like"},
      {"4x-10-0000001R", "reads like"},
      {"+4-10-0000001R", "reads like"},
      {"7-10-0000001R", "pegs must be 4 to 6"},
      {"4-16-0000001R", "turns 1 to 15"},
      {"4-10-0000001", "must end in 8 characters"},
      {"4-10-0000U01C", "'U' is not a character"},
      {"4-10-0000001D", "mistyped"},
      {"4-10-0000000T", "names no game"},
      // The check of the first versions, which missed some swaps.
      {"4-10-0000001C", "or made by an earlier version of the game"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_game_id(c.first, error)) << c.first;
    EXPECT_NE(error.find(c.second), std::string::npos) << c.first << ": " << error;
  }
}

TEST(DailySeed, SameForTheSameDateAndSettingOnly) {
  EXPECT_EQ(daily_seed(2026, 12, 18, 4, 10), daily_seed(2026, 12, 18, 4, 10));
  const std::set<std::uint32_t> seeds = {
      daily_seed(2026, 12, 18, 4, 10), daily_seed(2026, 12, 19, 4, 10), daily_seed(2027, 12, 18, 4, 10),
      daily_seed(2026, 12, 18, 5, 10), daily_seed(2026, 12, 18, 4, 12)};
  EXPECT_EQ(seeds.size(), 5U);
  for (std::uint32_t seed : seeds) {
    EXPECT_GE(seed, 1U);
    EXPECT_LE(seed, 2147483646U);
  }
  // Fixed for good: a daily code must not change with a new build.
  EXPECT_EQ(daily_seed(2026, 12, 18, 4, 10), 1035741039U);
  // The variant is part of the day's setting.
  EXPECT_EQ(daily_seed(2026, 12, 18, 4, 10, Variant{8, true, true}), 1935257366U);
  EXPECT_EQ(daily_seed(2026, 12, 18, 5, 12, Variant{3, false, true}), 715827531U);
}

// A hard round says so, before the other flags.
TEST(Share, AHardRoundSaysSo) {
  Round round(Settings{4, 10, true}, {1, 2, 3, 4}, 1);
  round.play({1, 2, 3, 4});
  round.mark_assisted();
  EXPECT_EQ(share_block(round, "4-10-0000001R", false), "Kolorwright 4-10-0000001R, 4 pegs: won 1/10 (hard, with help)\nXXXX\n");
}

// Only marks: never a peg of the code or of a guess.
TEST(Share, BlockHoldsTheMarksAndNeverTheCode) {
  Round round(Settings{4, 10}, {1, 2, 3, 4}, 1);
  round.play({1, 1, 2, 2});
  round.play({5, 5, 6, 6});
  round.play({1, 2, 3, 4});
  EXPECT_EQ(share_block(round, "4-10-0000001R", false),
            "Kolorwright 4-10-0000001R, 4 pegs: won 3/10\nXo\n-\nXXXX\n");
  EXPECT_EQ(share_block(round, "daily 2026-12-18", true),
            "Kolorwright daily 2026-12-18, 4 pegs: won 3/10\n\u25cf\u25cb\n-\n\u25cf\u25cf\u25cf\u25cf\n");
  Round lost(Settings{5, 1}, {6, 6, 6, 6, 6}, 1);
  lost.play({6, 6, 6, 5, 5});
  const std::string text = share_block(lost, "5-1-0XDWT5HM", false);
  EXPECT_EQ(text, "Kolorwright 5-1-0XDWT5HM, 5 pegs: lost 1/1\nXXX\n");
}

// A helped round, or practice, says so: a shared result tells the truth.
TEST(Share, HelpAndPracticeAreSaid) {
  Round round(Settings{4, 10}, {1, 2, 3, 4}, 1);
  round.mark_assisted();
  round.play({1, 2, 3, 4});
  EXPECT_EQ(share_block(round, "daily 2026-12-18", false, true),
            "Kolorwright daily 2026-12-18, 4 pegs: won 1/10 (practice, with help)\nXXXX\n");
  EXPECT_EQ(share_block(round, "4-10-0000001R", false),
            "Kolorwright 4-10-0000001R, 4 pegs: won 1/10 (with help)\nXXXX\n");
}

// In words, each turn is a sentence with its number; a count of none is
// left out. The first line, with its ID, is the block's in symbols.
TEST(Share, TheBlockInWordsSaysEachTurnsMarks) {
  Round round(Settings{4, 10}, {1, 2, 3, 4}, 1);
  round.play({1, 1, 2, 2});
  round.play({5, 5, 6, 6});
  round.play({2, 1, 4, 3});
  round.play({1, 2, 4, 3});
  round.play({1, 2, 3, 5});
  round.play({1, 2, 3, 4});
  EXPECT_EQ(share_block_in_words(round, "4-10-0000001R"),
            "Kolorwright 4-10-0000001R, 4 pegs: won 6/10\n"
            "Turn 1: 1 right place, 1 right color in a wrong place.\n"
            "Turn 2: no right color.\n"
            "Turn 3: 4 right colors in wrong places.\n"
            "Turn 4: 2 right places, 2 right colors in wrong places.\n"
            "Turn 5: 3 right places.\n"
            "Turn 6: 4 right places.\n");
  Round lost(Settings{5, 1, true, Variant{8, true, false}}, {1, 2, 3, 4, 8}, 1);
  lost.mark_assisted();
  lost.play({8, 5, 6, 7, 1});
  EXPECT_EQ(share_block_in_words(lost, "daily 2026-12-18", true),
            "Kolorwright daily 2026-12-18, 5 pegs, 8 colors, no repeats: lost 1/1 (hard, practice, with help)\n"
            "Turn 1: 2 right colors in wrong places.\n");
  for (const Round* played : {&round, &lost}) {
    const std::string in_words = share_block_in_words(*played, "daily 2026-12-18");
    const std::string in_marks = share_block(*played, "daily 2026-12-18", true);
    EXPECT_EQ(in_words.substr(0, in_words.find('\n')), in_marks.substr(0, in_marks.find('\n')));
  }
}

}  // namespace
