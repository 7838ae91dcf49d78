#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "keys.h"
#include "round_end_flow.h"

namespace {

using Mode = RoundEndFlow::Mode;

struct EndCase {
  std::string name;
  bool pause_over;  // the verdict's time ran out before the keys
  std::string keys;
  Mode mode;
  bool again;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndKeys : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndKeys, GiveTheAnswer) {
  const EndCase& c = GetParam();
  for (bool won : {false, true}) {
    RoundEndFlow flow(won);
    EXPECT_EQ(flow.mode(), Mode::verdict);
    if (c.pause_over) {
      EXPECT_EQ(flow.pause_over(), Change::input);
    }
    for (Key key : keys_named(c.keys)) {
      flow.take(key);
    }
    EXPECT_EQ(flow.mode(), c.mode);
    EXPECT_EQ(flow.again(), c.again);
    EXPECT_EQ(flow.won(), won);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EndKeys,
    ::testing::Values(EndCase{"enter", true, "enter", Mode::answered, true},
                      EndCase{"y", true, "y", Mode::answered, true},
                      EndCase{"capital_y", true, "Y", Mode::answered, true},
                      EndCase{"n", true, "n", Mode::answered, false},
                      EndCase{"capital_n", true, "N", Mode::answered, false},
                      EndCase{"space", true, "space", Mode::answered, false},
                      EndCase{"escape", true, "escape", Mode::answered, false},
                      EndCase{"digit", true, "5", Mode::answered, false},
                      EndCase{"arrow", true, "left", Mode::answered, false},
                      EndCase{"function_key", true, "f1", Mode::answered, false},
                      EndCase{"control_y", true, "\x19", Mode::answered, false},
                      EndCase{"ended", true, "ended", Mode::answered, false},
                      EndCase{"first_key_decides", true, "n y", Mode::answered, false},
                      EndCase{"repaint_answers_nothing", true, "repaint", Mode::question, false}));

INSTANTIATE_TEST_SUITE_P(
    Verdict, EndKeys,
    ::testing::Values(EndCase{"waits_for_its_time", false, "", Mode::verdict, false},
                      EndCase{"a_key_ends_the_pause_and_never_answers", false, "y", Mode::question, false},
                      EndCase{"enter_ends_the_pause_only", false, "enter", Mode::question, false},
                      EndCase{"the_next_key_answers", false, "n y", Mode::answered, true},
                      EndCase{"repaint_keeps_it", false, "repaint", Mode::verdict, false},
                      EndCase{"ended_input_ends_it_and_then_answers_no", false, "ended ended", Mode::answered,
                              false}));

TEST(RoundEndFlow, PauseOverOnlyEndsTheVerdict) {
  RoundEndFlow flow(true);
  EXPECT_EQ(flow.pause_over(), Change::input);
  EXPECT_EQ(flow.pause_over(), Change::nothing);
  EXPECT_EQ(flow.mode(), Mode::question);
  EXPECT_EQ(flow.take(Key::repaint), Change::screen);
}

}  // namespace
