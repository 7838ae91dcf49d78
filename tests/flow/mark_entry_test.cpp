/*
 * Drives two key-fed entries, one for the marks of a guess and one for choosing a turn, from
 * tables of key names. Each test builds a fresh entry, feeds it the keys of a row through take,
 * then compares the state reached and the outcome of the last step. Outcomes of earlier keys are
 * not looked at, so a row shows just where its keys end.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "keys.h"
#include "mark_entry.h"

namespace {

struct MarkCase {
  std::string keys;
  int exact;
  int colour_only;
  MarkEntry::Outcome last;
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.keys; }

class MarkKeys : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkKeys, GiveTheMarks) {
  // Four pegs, which caps each count at 4: "9 7" ends as 4 and 4.
  MarkEntry entry(4);
  MarkEntry::Step step;
  for (Key key : keys_named(GetParam().keys)) {
    step = entry.take(key);
  }
  EXPECT_EQ(entry.marks().exact, GetParam().exact);
  EXPECT_EQ(entry.marks().colour_only, GetParam().colour_only);
  EXPECT_EQ(step.outcome, GetParam().last);
}

using O = MarkEntry::Outcome;
// r and w add one red or white mark, R and W take one away, down to 0 at the least. Digits set the
// red count, then the white. After "2 1 backspace" the next digit is the red count again and the
// white one is back at 0, hence 1 and 0.
INSTANTIATE_TEST_SUITE_P(Table, MarkKeys,
                         ::testing::Values(MarkCase{"2 1 enter", 2, 1, O::taken},
                                           // A third digit is the red marks again.
                                           MarkCase{"2 1 3", 3, 1, O::none},
                                           MarkCase{"r r w", 2, 1, O::none},
                                           MarkCase{"r R R w W W", 0, 0, O::none},
                                           // Never more than the pegs of one kind.
                                           MarkCase{"9 7", 4, 4, O::none},
                                           MarkCase{"r r r r r", 4, 0, O::none},
                                           MarkCase{"2 1 backspace 1", 1, 0, O::none},
                                           MarkCase{"x y left", 0, 0, O::none},
                                           MarkCase{"1 q", 1, 0, O::leave},
                                           MarkCase{"ended", 0, 0, O::ended}));

struct ChoiceCase {
  std::vector<int> turns;  // those named in the conflict, by their numbers
  std::string keys;
  int chosen;  // a number too
  TurnChoice::Outcome last;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.turns) << " " << c.keys;
}

class ChoiceKeys : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceKeys, ChooseATurn) {
  std::vector<TurnIndex> turns;
  for (int number : GetParam().turns) {
    // Rows use turn numbers counted from 1; numbered makes the index from one.
    turns.push_back(TurnIndex::numbered(number));
  }
  TurnChoice choice(turns);
  TurnChoice::Step step;
  for (Key key : keys_named(GetParam().keys)) {
    step = choice.take(key);
  }
  // The choice starts on the last turn offered, so "enter" alone gives 5.
  EXPECT_EQ(choice.chosen().number(), GetParam().chosen);
  EXPECT_EQ(step.outcome, GetParam().last);
}

using C = TurnChoice::Outcome;
const std::vector<int> all_five = {1, 2, 3, 4, 5};
// Turn 3 alone would put nothing right: turns 1, 2, 4 and 5 cannot all be.
const std::vector<int> all_but_three = {1, 2, 4, 5};
// Left and right step through the turns offered and stop at either end; they do not count numbers.
// From 5 in 1, 2, 4, 5, "left left" passes 4 and lands on 2. A digit for a turn that is not
// offered leaves the choice where it was: "1 3" stays on 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceKeys,
    ::testing::Values(ChoiceCase{all_five, "enter", 5, C::taken}, ChoiceCase{all_five, "left left enter", 3, C::taken},
                      ChoiceCase{all_five, "right", 5, C::none}, ChoiceCase{all_five, "home left", 1, C::none},
                      ChoiceCase{all_five, "2 end", 5, C::none}, ChoiceCase{all_five, "3", 3, C::none},
                      // A turn not played yet is no choice.
                      ChoiceCase{all_five, "7", 5, C::none}, ChoiceCase{all_five, "0", 5, C::none},
                      ChoiceCase{all_five, "q", 5, C::leave},
                      // Only the turns named are offered.
                      ChoiceCase{all_but_three, "left", 4, C::none},
                      ChoiceCase{all_but_three, "left left enter", 2, C::taken},
                      ChoiceCase{all_but_three, "left left left left left", 1, C::none},
                      ChoiceCase{all_but_three, "home right", 2, C::none},
                      ChoiceCase{all_but_three, "home right right", 4, C::none},
                      ChoiceCase{all_but_three, "3", 5, C::none}, ChoiceCase{all_but_three, "1 3", 1, C::none},
                      ChoiceCase{all_but_three, "4 enter", 4, C::taken},
                      ChoiceCase{std::vector<int>{2, 3}, "home", 2, C::none},
                      ChoiceCase{std::vector<int>{2, 3}, "1", 3, C::none}));

}  // namespace
