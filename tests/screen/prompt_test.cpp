#include <chrono>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game.h"
#include "held_flushes.h"
#include "signals.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "test_session.h"

namespace {

const std::string prompt = "Would you like to play again? ([Y]/n) ";

// The verdict and the question, straight after set-up.
void announce_in_child(PtyTerminal& terminal, bool won) {
  terminal.start_child([won] {
    TestGame game(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{});
    game.erase_all_windows();
    PtyTerminal::report(game.announce_result(won) ? "yes;" : "no;");
    return 0;
  });
}

class Verdicts : public ::testing::TestWithParam<bool> {};

TEST_P(Verdicts, VerdictStaysReadableThenThePromptAsks) {
  const bool won = GetParam();
  const std::string verdict =
      won ? "You win! Congratulations!" : "You ran out of turns; better luck next time.";
  PtyTerminal terminal;
  announce_in_child(terminal, won);
  ASSERT_TRUE(terminal.wait_for_text(21, 1, verdict));
  const auto shown = std::chrono::steady_clock::now();
  EXPECT_TRUE(shows_text(terminal, 21, 1, verdict, false, default_colour));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000));
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
  EXPECT_GT(seconds, 1.0);
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 1, 58), prompt + std::string(58 - prompt.size(), ' '));
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 39);
  terminal.type("y");
  EXPECT_TRUE(terminal.wait_for_report("yes;"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Verdicts, ::testing::Bool());

TEST(Prompt, KeyTypedWhileTheVerdictShowsEndsThePauseButNeverAnswers) {
  PtyTerminal terminal;
  announce_in_child(terminal, true);
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win!"));
  terminal.type("n");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 1000));
  terminal.settle(300);
  EXPECT_EQ(terminal.reports(), "");
  terminal.type("y");
  EXPECT_TRUE(terminal.wait_for_report("yes;"));
}

// However late the game gets to throwing away the keys typed before the
// verdict, as on a busy machine, a key typed once the verdict is seen ends
// the pause: the game is held in each flush of its input until the screen
// has been read, and the key goes in as soon as the verdict shows.
TEST(Prompt, KeyTypedOnceTheVerdictShowsEndsThePauseHoweverLateTypeaheadIsDropped) {
  PtyTerminal terminal;
  terminal.start_child([] {
    TestGame game(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{});
    game.erase_all_windows();
    PtyTerminal::report("listener " + std::to_string(HeldFlushes::hold_in_child()) + ";");
    PtyTerminal::report(game.announce_result(true) ? "yes;" : "no;");
    return 0;
  });
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.reports().find(';') != std::string::npos; }));
  HeldFlushes flushes(terminal.pid(), std::stoi(terminal.reports().substr(std::string("listener ").size())));
  if (!flushes.ready()) {
    GTEST_SKIP() << "no seccomp listener here";
  }
  ASSERT_TRUE(flushes.wait(5000));
  terminal.settle();
  bool typed = terminal.text(21, 1, 8) == "You win!";
  if (typed) {
    terminal.type("n");
  }
  flushes.release();
  if (!typed) {
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win!"));
    terminal.type("n");
  }
  // The question throws typeahead away in its turn: at once, not after the
  // verdict's whole pause.
  ASSERT_TRUE(flushes.wait(1000));
  flushes.release();
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt));
  terminal.type("y");
  EXPECT_TRUE(terminal.wait_for_report("yes;"));
}

// A whole winning guess and the keys typed on past it, in one burst: the
// verdict is seen, then the question, which then waits for its answer.
TEST(Prompt, KeysTypedPastTheLastFieldNeverAnswer) {
  PtyTerminal terminal;
  terminal.start_child([] { return play_session(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // A fixed code draws its rounds from engine state 1.
  terminal.type("rrmy" "r\r\nyn");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!"));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000));
  terminal.settle(500);
  EXPECT_TRUE(terminal.running());
  EXPECT_EQ(terminal.text(21, 1, prompt.size()), prompt);
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// While the question waits, ? answers it like any key: no invitation to
// the help says otherwise. The next round invites again.
TEST(Prompt, TheQuestionShowsNoInvitationToTheHelp) {
  PtyTerminal terminal;
  play_one_turn_to_the_question(terminal);
  terminal.settle();
  EXPECT_EQ(terminal.screen_text().find("Press ?"), std::string::npos) << terminal.screen_text();
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  EXPECT_TRUE(terminal.wait_for_text(18, 40, "Press ? for help"));
}

struct AnswerCase {
  std::string key;
  bool yes;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.key); }

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, FirstKeyDecides) {
  PtyTerminal terminal;
  terminal.start_child([] {
    TestGame game(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{});
    game.erase_all_windows();
    PtyTerminal::report(game.ask_play_again() ? "yes;" : "no;");
    return 0;
  });
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt));
  terminal.press(GetParam().key);
  EXPECT_TRUE(terminal.wait_for_report(GetParam().yes ? "yes;" : "no;"))
      << terminal.reports();
}

INSTANTIATE_TEST_SUITE_P(Keys, Answers,
                         ::testing::Values(AnswerCase{"enter", true}, AnswerCase{"\r", true},
                                           AnswerCase{"\n", true}, AnswerCase{"keypad enter", true}, AnswerCase{"y", true},
                                           AnswerCase{"Y", true}, AnswerCase{"n", false},
                                           AnswerCase{"N", false}, AnswerCase{" ", false},
                                           AnswerCase{"escape", false}, AnswerCase{"5", false},
                                           AnswerCase{"left", false}, AnswerCase{"f1", false},
                                           AnswerCase{"\x19", false}));

}  // namespace
