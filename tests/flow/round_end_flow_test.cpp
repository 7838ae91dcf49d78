/*
 * Checks what keys do once a round has ended: a verdict is shown first, then a question whether to
 * play again, then there is an answer. The flow leaves the verdict through pause_over or through a
 * key, and that key is used up by it; the next one answers. The tables walk rows of keys through
 * these modes, and resume_answer, which judges a single key without a flow, is tested last.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "keys.h"
#include "round_end_flow.h"

namespace {

using EndMode = RoundEndFlow::Mode;

struct EndCase {
  std::string name;
  bool pause_over;  // the verdict's time ran out before the keys
  std::string keys;
  EndMode mode;
  // Also false while nothing is answered yet, so it says something only together with the mode.
  bool again;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndKeys : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndKeys, GiveTheAnswer) {
  const EndCase& c = GetParam();
  // Run for a lost and a won round, since the answer must not depend on the result.
  for (bool won : {false, true}) {
    RoundEndFlow flow(won);
    EXPECT_EQ(flow.mode(), EndMode::verdict);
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

// The pause is over in these rows, so the first key decides: "n y" stays no. "\x19" is Control-Y,
// a byte of its own and not y, and counts as no.
INSTANTIATE_TEST_SUITE_P(
    Answers, EndKeys,
    ::testing::Values(EndCase{"enter", true, "enter", EndMode::answered, true},
                      EndCase{"y", true, "y", EndMode::answered, true},
                      EndCase{"capital_y", true, "Y", EndMode::answered, true},
                      EndCase{"n", true, "n", EndMode::answered, false},
                      EndCase{"capital_n", true, "N", EndMode::answered, false},
                      EndCase{"space", true, "space", EndMode::answered, false},
                      EndCase{"escape", true, "escape", EndMode::answered, false},
                      EndCase{"digit", true, "5", EndMode::answered, false},
                      EndCase{"arrow", true, "left", EndMode::answered, false},
                      EndCase{"function_key", true, "f1", EndMode::answered, false},
                      EndCase{"control_y", true, "\x19", EndMode::answered, false},
                      EndCase{"ended", true, "ended", EndMode::answered, false},
                      EndCase{"first_key_decides", true, "n y", EndMode::answered, false},
                      EndCase{"repaint_answers_nothing", true, "repaint", EndMode::question, false}));

// Here the pause still runs. In "n y" the n is spent on ending it and y gives the yes; ended input
// likewise has to come twice before the answer is no.
INSTANTIATE_TEST_SUITE_P(
    Verdict, EndKeys,
    ::testing::Values(EndCase{"waits_for_its_time", false, "", EndMode::verdict, false},
                      EndCase{"a_key_ends_the_pause_and_never_answers", false, "y", EndMode::question, false},
                      EndCase{"enter_ends_the_pause_only", false, "enter", EndMode::question, false},
                      EndCase{"the_next_key_answers", false, "n y", EndMode::answered, true},
                      EndCase{"repaint_keeps_it", false, "repaint", EndMode::verdict, false},
                      EndCase{"ended_input_ends_it_and_then_answers_no", false, "ended ended", EndMode::answered,
                              false}));

TEST(RoundEndFlow, PauseOverOnlyEndsTheVerdict) {
  RoundEndFlow flow(true);
  EXPECT_EQ(flow.pause_over(), Change::input);
  // A pause that ends a second time changes nothing, so a call that comes late leaves the question
  // standing.
  EXPECT_EQ(flow.pause_over(), Change::nothing);
  EXPECT_EQ(flow.mode(), EndMode::question);
  EXPECT_EQ(flow.take(Key::repaint), Change::screen);
}

// "Resume it? ([Y]/n)": Enter or y takes the round up, n counts it as left;
// a key meant for something else (the help's ?, a colour) answers nothing,
// unlike the play-again question, where every key but yes is no.
TEST(ResumeAnswer, OnlyYesAndNoAnswerIt) {
  const struct {
    const char* key;
    Answer answer;
  } cases[] = {{"enter", Answer::yes}, {"y", Answer::yes},    {"Y", Answer::yes},     {"n", Answer::no},
               {"N", Answer::no},      {"?", Answer::none},   {"r", Answer::none},    {"space", Answer::none},
               {"escape", Answer::none}, {"left", Answer::none}, {"f1", Answer::none}, {"5", Answer::none},
               {"\x19", Answer::none}, {"repaint", Answer::none}};
  for (const auto& c : cases) {
    const std::vector<Key> keys = keys_named(c.key);
    // Guards keys[0] below: a name that spelled no key would leave the vector empty.
    ASSERT_EQ(keys.size(), 1U) << c.key;
    EXPECT_EQ(resume_answer(keys[0]), c.answer) << c.key;
  }
}

}  // namespace
