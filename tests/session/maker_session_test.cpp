#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "maker_session.h"
#include "marker_count.h"
#include "round_log.h"
#include "scoring.h"

namespace {

namespace fs = std::filesystem;

// The turns the player calls by these numbers.
std::vector<TurnIndex> numbered(const std::vector<int>& numbers) {
  std::vector<TurnIndex> turns;
  for (int number : numbers) {
    turns.push_back(TurnIndex::numbered(number));
  }
  return turns;
}

// Every code of the variant, counted out apart from the solver; an empty
// hole is no peg.
std::vector<Code> all_codes(int length, const Variant& variant) {
  std::vector<Code> codes;
  const int lowest = variant.blanks ? 0 : 1;
  std::vector<int> values(static_cast<std::size_t>(length), lowest);
  for (;;) {
    Code code;
    std::set<int> seen;
    bool repeats = false;
    for (int value : values) {
      code.push_back(value == 0 ? no_peg : PegColor(value));
      repeats = repeats || (!seen.insert(value).second && value != 0);
    }
    if (!(variant.no_repeats && repeats)) {
      codes.push_back(code);
    }
    std::size_t at = 0;
    while (at < values.size() && values[at] == variant.colours) {
      values[at] = lowest;
      ++at;
    }
    if (at == values.size()) {
      return codes;
    }
    ++values[at];
  }
}

Marks counted_marks(const Code& code, const Guess& guess, bool blanks) {
  return marks_of(markers_by_counting(code, guess, blanks));
}

// The codes that would have given every one of these turns its marks.
std::size_t fitting(const std::vector<Code>& codes, const std::vector<Clue>& clues, bool blanks) {
  return static_cast<std::size_t>(std::count_if(codes.begin(), codes.end(), [&](const Code& code) {
    return std::all_of(clues.begin(), clues.end(),
                       [&](const Clue& clue) { return counted_marks(code, clue.guess, blanks) == clue.marks; });
  }));
}

class MakerTest : public ::testing::Test {
 protected:
  std::string path() const { return folder_ + "/rounds"; }
  const TemporaryFolder temporary_{"kolorwright-maker"};
  const std::string folder_ = temporary_.path();
};

// Honest marks for a code, then a lie at a chosen turn: the codes that fit
// are those a brute-force count finds at every turn, and the first marks
// that no code fits are caught there, naming turns that cannot all be
// right but that fit once any one of them is left out.
TEST_F(MakerTest, MarksNoCodeFitsAreCaughtAtTheTurnThatMakesThemSo) {
  struct Case {
    int length;
    Variant variant;
  };
  const std::vector<Case> cases = {{4, {}},          {4, {8, false, false}}, {4, {6, true, false}},
                                   {4, {3, false, true}}, {4, {5, true, true}},  {5, {}}};
  std::mt19937 random(42);
  for (const Case& c : cases) {
    const std::vector<Code> codes = all_codes(c.length, c.variant);
    for (int trial = 0; trial < 4; ++trial) {
      RoundLog log(path());
      MakerSession maker(log, Settings{c.length, 10, false, c.variant});
      maker.begin_round();
      const Code secret = codes[random() % codes.size()];
      const int lie_at = 2 + trial % 3;
      std::vector<Clue> given;
      bool caught = false;
      while (!maker.over() && !caught) {
        Marks marks = counted_marks(secret, maker.guess(), c.variant.blanks);
        if (maker.turn().number() >= lie_at && marks.exact < c.length) {
          // A lie: the first of one more or one fewer of each kind that
          // any guess could get.
          const Marks honest = marks;
          for (const Marks& lie : {Marks{honest.exact + 1, honest.colour_only}, Marks{honest.exact, honest.colour_only + 1},
                                   Marks{honest.exact - 1, honest.colour_only}, Marks{honest.exact, honest.colour_only - 1}}) {
            if (maker.refusal(lie).empty()) {
              marks = lie;
              break;
            }
          }
        }
        ASSERT_EQ(maker.refusal(marks), "");
        std::vector<Clue> with = given;
        with.push_back(Clue{maker.guess(), marks});
        const std::size_t expected = fitting(codes, with, c.variant.blanks);
        const MakerSession::Step step = maker.mark(marks);
        if (expected > 0) {
          ASSERT_TRUE(step.conflict.empty());
          EXPECT_EQ(step.fitting, expected) << c.length << " pegs, " << c.variant.description();
          given = with;
          continue;
        }
        caught = true;
        ASSERT_FALSE(step.conflict.empty());
        EXPECT_EQ(step.conflict.back().number(), static_cast<int>(with.size()));
        std::vector<Clue> named;
        for (TurnIndex turn : step.conflict) {
          named.push_back(with[turn.position()]);
        }
        EXPECT_EQ(fitting(codes, named, c.variant.blanks), 0U);
        for (std::size_t left_out = 0; left_out < named.size(); ++left_out) {
          std::vector<Clue> fewer = named;
          fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(left_out));
          EXPECT_GT(fitting(codes, fewer, c.variant.blanks), 0U);
        }
        // The marks were not taken: the same turn waits for them again.
        EXPECT_EQ(maker.marked().size(), given.size());
        // Put right at the first lie, the solver plays on from there.
        maker.correct(TurnIndex::numbered(lie_at));
        EXPECT_EQ(maker.turn().number(), lie_at);
      }
    }
  }
}

// With honest marks the solver breaks every code in its turns, and the
// round is recorded in its own mode; a code typed at the end finds the
// marks that were wrong.
TEST_F(MakerTest, HonestMarksAreBrokenAndRecordedApart) {
  RoundLog log(path());
  MakerSession maker(log, Settings{4, 10});
  const Code secret{PegColor(3), PegColor(1), PegColor(6), PegColor(3)};
  maker.begin_round();
  while (!maker.over()) {
    maker.mark(counted_marks(secret, maker.guess(), false));
  }
  EXPECT_TRUE(maker.broken());
  EXPECT_LE(maker.marked().size(), 5U);
  EXPECT_TRUE(maker.wrong_marks(secret).empty());
  const Code other{PegColor(3), PegColor(1), PegColor(6), PegColor(4)};
  EXPECT_FALSE(maker.wrong_marks(other).empty());
  maker.record(secret);
  std::ifstream file(path());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(" mode=maker result=won used=" + std::to_string(maker.marked().size()) + " "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" code=YRWY "), std::string::npos) << text;
}

TEST(MakerSentences, NameTheTurns) {
  EXPECT_EQ(conflict_sentence(numbered({3, 5})), "No code fits these marks: turn 3 and turn 5 cannot both be right");
  EXPECT_EQ(conflict_sentence(numbered({1, 2, 4})), "No code fits these marks: turns 1, 2 and 4 cannot all be right");
  EXPECT_EQ(conflict_sentence(numbered({2})), "No code fits these marks: the marks of turn 2 fit no code");
}

}  // namespace
