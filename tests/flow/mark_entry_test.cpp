#include <ostream>
#include <string>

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
  std::string keys;
  int chosen;
  TurnChoice::Outcome last;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.keys; }

class ChoiceKeys : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceKeys, ChooseATurn) {
  TurnChoice choice(5);
  TurnChoice::Step step;
  for (Key key : keys_named(GetParam().keys)) {
    step = choice.take(key);
  }
  EXPECT_EQ(choice.chosen(), GetParam().chosen);
  EXPECT_EQ(step.outcome, GetParam().last);
}

using C = TurnChoice::Outcome;
INSTANTIATE_TEST_SUITE_P(Table, ChoiceKeys,
                         ::testing::Values(ChoiceCase{"enter", 5, C::taken}, ChoiceCase{"left left enter", 3, C::taken},
                                           ChoiceCase{"right", 5, C::none}, ChoiceCase{"home left", 1, C::none},
                                           ChoiceCase{"2 end", 5, C::none}, ChoiceCase{"3", 3, C::none},
                                           // A turn not played yet is no choice.
                                           ChoiceCase{"7", 5, C::none}, ChoiceCase{"0", 5, C::none},
                                           ChoiceCase{"q", 5, C::leave}));

}  // namespace
