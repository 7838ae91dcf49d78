/*
 * Holds the game's rules to the variant in force: its colour count, whether colours may repeat and
 * whether holes may be blank. Scoring, hard mode and the share text are checked on worked cases.
 * Code drawing, game IDs and daily seeds are swept over the list that every_variant() builds. The
 * solver is checked first by the size of its code list, then by playing against codes from it. The
 * tests share no state, so they can run in any order.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "game_id.h"
#include "round.h"
#include "scoring.h"
#include "secret_code.h"
#include "share.h"
#include "solver.h"

namespace {

constexpr PegColor empty = no_peg;

// Marks holds the exact places first and the colour-only ones second.
struct BlankCase {
  Code code;
  Guess guess;
  Marks marks;
};

// An empty field guesses "empty": it earns marks against empty holes as a
// colour would, and nothing against a code without any.
TEST(Blanks, ScoreLikeAColour) {
  // In the {8, 7, empty, 8, 7} row only the last place agrees. The four pegs left on each side are
  // the same two 8s, one 7 and one blank in other places, which gives {1, 4}.
  const BlankCase cases[] = {
      {{1, empty, 3, 4}, {1, empty, 3, 4}, {4, 0}},
      {{1, empty, 3, 4}, {empty, 1, 3, 4}, {2, 2}},
      {{empty, empty, 2, 2}, {2, 2, empty, empty}, {0, 4}},
      {{empty, 1, 1, 1}, {empty, empty, empty, empty}, {1, 0}},
      {{empty, empty, 1, 2}, {empty, 3, empty, empty}, {1, 1}},
      {{1, 2, 3, 4}, {empty, empty, empty, empty}, {0, 0}},
      {{1, 2, 3, 4}, {1, empty, empty, empty}, {1, 0}},
      {{8, 7, empty, 8, 7}, {7, 8, 8, empty, 7}, {1, 4}},
      {{empty, empty, empty, empty, empty, empty}, {empty, empty, empty, empty, empty, 8}, {5, 0}},
  };
  for (const BlankCase& c : cases) {
    EXPECT_EQ(marks_of(score_guess(c.code, c.guess)), c.marks)
        << ::testing::PrintToString(c.code) << " against " << ::testing::PrintToString(c.guess);
  }
}

// Colours 7 and 8 earn colour-only marks as the first six do.
TEST(Colours, CyanAndOrangeScoreInEveryPlace) {
  EXPECT_EQ(marks_of(score_guess({7, 8, 7, 8}, {8, 7, 8, 7})), (Marks{0, 4}));
  // The leading 8 is exact. The 7, the second 8 and a single 1 find partners elsewhere, and the
  // other two 1s earn nothing because the code has only one.
  EXPECT_EQ(marks_of(score_guess({8, 8, 1, 7, 2, 3}, {8, 7, 8, 1, 1, 1})), (Marks{1, 3}));
}

std::vector<Variant> every_variant() {
  std::vector<Variant> variants;
  for (int colours = Variant::min_colours; colours <= Variant::max_colours; ++colours) {
    // Bit 0 of flags is no_repeats and bit 1 is blanks, so each colour count yields four variants;
    // flags 2, for example, allows blanks and repeats.
    for (int flags = 0; flags < 4; ++flags) {
      variants.push_back(Variant{colours, (flags & 1) != 0, (flags & 2) != 0});
    }
  }
  return variants;
}

TEST(SecretCode, VariantsDrawOnlyTheirValues) {
  for (const Variant& variant : every_variant()) {
    for (int length = 4; length <= 6; ++length) {
      // Five colours cannot fill six holes without a repeat, so the uniqueness check below does
      // not apply to such pairs; they are skipped with blanks too.
      if (variant.no_repeats && variant.colours < length) {
        continue;
      }
      bool some_blank = false;
      std::set<int> seen;
      for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SecretCode secret(length, seed * 7919U, variant);
        secret.generate();
        const Code& code = secret.pegs();
        ASSERT_EQ(code.size(), static_cast<std::size_t>(length));
        std::set<PegColor> colours;
        for (PegColor peg : code) {
          some_blank = some_blank || peg == no_peg;
          // Blanks leave the loop before the range and repeat checks, so several of them may stand
          // in one code even under no_repeats.
          if (peg == no_peg) {
            ASSERT_TRUE(variant.blanks);
            continue;
          }
          ASSERT_GE(peg.number(), 1);
          ASSERT_LE(peg.number(), variant.colours);
          seen.insert(peg.number());
          ASSERT_TRUE(colours.insert(peg).second || !variant.no_repeats)
              << variant.description() << ": " << ::testing::PrintToString(code);
        }
      }
      // Each number was already held to 1 up to variant.colours, so a full count means that every
      // colour was drawn at least once.
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(variant.colours)) << variant.description();
      // Works both ways: a variant with blanks must also have shown one within the 300 seeds.
      EXPECT_EQ(some_blank, variant.blanks) << variant.description();
    }
  }
}

// Without the options, a seed draws what it drew before there were any.
TEST(SecretCode, FirstGamesVariantKeepsItsCodes) {
  SecretCode secret(4, 1, Variant{});
  secret.generate();
  // Cut into six equal parts, the range up to 2147483647 has parts of about 358 million: 16807 and
  // 282475249 fall in the first, 1622650073 in the fifth.
  EXPECT_EQ(secret.pegs(), (Code{1, 1, 5, 3}));
  // The same stream at eight colours: 16807 and 282475249 stay in the
  // first eighth, 1622650073 is the seventh colour.
  SecretCode eight(4, 1, Variant{8, false, false});
  eight.generate();
  // An eighth of the range is about 268 million, so 282475249 lands just inside the second part
  // and gives colour 2.
  EXPECT_EQ(eight.pegs(), (Code{1, 2, 7, 4}));
}

// Three colours cannot fill six holes without a repeat, so a draw that insisted on one would never
// return. Only the length is checked, not which pegs come out.
TEST(SecretCode, TooFewColoursForNoRepeatsStillEnds) {
  SecretCode secret(6, 5, Variant{3, true, false});
  secret.generate();
  EXPECT_EQ(secret.pegs().size(), 6U);
}

TEST(GameId, EveryVariantRoundTripsAndItsCheckCoversIt) {
  for (const Variant& variant : every_variant()) {
    const GameId id(5, 12, 123456789, variant);
    const std::string text = format_game_id(id);
    std::string error;
    const auto parsed = parse_game_id(text, error);
    ASSERT_TRUE(parsed) << text << ": " << error;
    EXPECT_EQ(parsed->variant, variant) << text;
    EXPECT_EQ(parsed->state, id.state);
    EXPECT_EQ(parsed->code_length, 5);
    if (variant.is_default()) {
      // The IDs printed before there were variants.
      EXPECT_EQ(text, "5-12-03NQK8NA");
    }
    // The same state and check under another variant's name would play
    // other codes: the check covers the variant.
    const std::string tail = text.substr(text.size() - 8);
    for (const Variant& other : every_variant()) {
      if (other == variant || other.is_default() || variant.is_default()) {
        continue;
      }
      const std::string other_text = format_game_id(GameId(5, 12, 123456789, other));
      // Puts one variant's front part before another's last eight characters, which hold the state
      // and its check.
      const std::string forged = other_text.substr(0, other_text.size() - 8) + tail;
      EXPECT_FALSE(parse_game_id(forged, error)) << forged;
    }
  }
  std::string error;
  // Rebuilds the ID with its variant part in lower case: five characters of "4-10-", then "8nb-",
  // then everything from the tenth character on.
  const auto lower = parse_game_id(format_game_id(GameId(4, 10, 1, Variant{8, true, true})).substr(0, 5) + "8nb-" +
                                       format_game_id(GameId(4, 10, 1, Variant{8, true, true})).substr(9),
                                   error);
  ASSERT_TRUE(lower) << error;
  EXPECT_EQ(lower->variant, (Variant{8, true, true}));
  // The variant parts are, in turn, 9 colours, 1 colour, an unknown letter, the letters in the
  // wrong order and nothing at all.
  for (const char* bad : {"4-10-9-0000001R", "4-10-1-0000001R", "4-10-8X-0000001R", "4-10-8BN-0000001R", "4-10--0000001R"}) {
    EXPECT_FALSE(parse_game_id(bad, error)) << bad;
  }
}

// Two variants sharing a seed would make the set smaller than the list. The fixed number pins the
// default variant's seed, so a change to the calculation shows up here.
TEST(DailySeed, OnePerVariant) {
  std::set<std::uint32_t> seeds;
  for (const Variant& variant : every_variant()) {
    seeds.insert(daily_seed(2026, 12, 18, 4, 10, variant));
  }
  EXPECT_EQ(seeds.size(), every_variant().size());
  EXPECT_EQ(daily_seed(2026, 12, 18, 4, 10, Variant{}), 1035741039U);
}

TEST(Solver, HoldsEveryCodeOfTheVariantAndNoOther) {
  struct Count {
    Variant variant;
    std::size_t codes;
  };
  // With repeats the count is values to the fourth power, a blank being one more value: 9 * 9 * 9
  // * 9 = 6561. Without them it is 8 * 7 * 6 * 5 = 1680. The sum takes no repeats with blanks by
  // number of coloured holes: two of them have 6 choices of place and 5 * 4 colourings.
  const Count counts[] = {
      {{6, false, false}, 1296}, {{8, false, false}, 4096}, {{8, false, true}, 6561},
      {{8, true, false}, 1680},  {{5, true, true}, 1 + 4 * 5 + 6 * 20 + 4 * 60 + 120},  {{2, false, false}, 16},
  };
  for (const Count& c : counts) {
    const Solver solver(4, c.variant);
    EXPECT_EQ(solver.codes().size(), c.codes) << c.variant.description();
  }
}

// Every code of small variants is broken, with only legal guesses once the
// opening has been played, and within the turns a round has.
TEST(Solver, BreaksEveryCodeOfSmallVariants) {
  const Variant variants[] = {{2, false, false}, {3, false, true}, {4, true, false}, {4, true, true}};
  for (const Variant& variant : variants) {
    const Solver solver(4, variant);
    int worst = 0;
    for (const PackedCode& packed : solver.codes()) {
      // Keeps the worst result, not an average, so a single hard code is enough to fail the
      // variant.
      worst = std::max(worst, solver.turns_to_break(packed.unpacked(), 10));
    }
    EXPECT_LE(worst, 7) << variant.description();
    const Guess opening = Solver::opening(4, variant);
    // The opening is held only to the colours in play, not to the no-repeats rule.
    for (PegColor peg : opening) {
      EXPECT_TRUE(is_in_play(peg, variant.colours)) << variant.description();
    }
  }
}

TEST(Solver, LargestVariantHintsAreCodesOfIt) {
  const Variant variant{8, false, true};
  const Solver solver(6, variant);
  EXPECT_EQ(solver.codes().size(), 531441U);
  SecretCode secret(6, 42, variant);
  secret.generate();
  const Code& code = secret.pegs();
  std::vector<Clue> clues;
  for (int turn = 0; turn < 3; ++turn) {
    // Each guess sees the clues of the turns before it, with 10, 9 and then 8 turns left.
    Guess guess = solver.next_guess(clues, 10 - turn);
    clues.push_back(Clue{guess, marks_of(score_guess(code, guess))});
  }
  // The result holds indexes into solver.codes(). Every clue was scored against the secret, so the
  // secret must be among them.
  const std::vector<int> left = solver.consistent(clues);
  ASSERT_FALSE(left.empty());
  EXPECT_NE(std::find_if(left.begin(), left.end(),
                         [&](int index) { return solver.codes()[static_cast<std::size_t>(index)].unpacked() == code; }),
            left.end());
}

// In hard mode an empty field is a value where the code may have empty
// holes, and no colour where it may not.
TEST(HardMode, EmptyFieldsCountOnlyWithBlanks) {
  const std::vector<Clue> clues = {Clue{{1, empty, empty, 2}, Marks{2, 0}}};
  // Taken as the code, this guess matches the clue's 1 and its first blank, the two exact marks
  // required. Without blanks only the 1 counts, hence would_get 1.
  const Guess guess = {1, empty, 3, 3};
  EXPECT_FALSE(first_contradiction(clues, guess, true).has_value());
  const auto without = first_contradiction(clues, guess, false);
  ASSERT_TRUE(without.has_value());
  EXPECT_EQ(without->would_get, 1);
}

TEST(Share, HeaderNamesTheVariant) {
  // The first guess is the code itself, so the block has one row of four exact marks and the score
  // 1/10.
  Round round(Settings{4, 10, false, Variant{8, true, false}}, {8, 7, 1, 2});
  round.play({8, 7, 1, 2});
  EXPECT_EQ(share_block(round, "Game x", false, false),
            "Kolorwright Game x, 4 pegs, 8 colors, no repeats: won 1/10\nXXXX\n");
}

}  // namespace
