#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "analysis.h"
#include "game_id.h"
#include "share.h"
#include "signals.h"
#include "pty_terminal.h"
#include "round.h"
#include "scoring.h"
#include "screen_checks.h"
#include "test_session.h"
#include "secret_code.h"
#include "solver.h"

namespace {

// h shows the count and a guess in the info window's free rows, leaves the
// guess in progress alone, and the round is recorded as assisted.
TEST(Hint, ShownInTheInfoWindowAndTheRoundIsAssisted) {
  constexpr std::uint32_t seed = 12;
  const Code code = codes_of(seed, 4, 1)[0];
  PtyTerminal terminal;
  terminal.start_child([] { return play_session(SecretCode(4, seed), with_turns(10), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  const Guess first = wrong_guess(code);
  terminal.type(keys_for(first) + "r");
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "red"));
  terminal.type("h");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.text(6, 40, 3) != "   "; })) << terminal.screen_text();
  terminal.settle();
  const Solver solver(4);
  const std::vector<Clue> clues = {Clue{first, marks_of(score_guess(code, first))}};
  const std::size_t possible = solver.consistent(clues).size();
  EXPECT_EQ(terminal.text(6, 40, 19).substr(0, std::to_string(possible).size() + 15),
            std::to_string(possible) + (possible == 1 ? " code possible" : " codes possible"));
  EXPECT_EQ(terminal.text(7, 40, 4), "Try ");
  // Said where the hint is: the round counts as assisted.
  EXPECT_NE(terminal.screen_text().find("Round now assisted"), std::string::npos) << terminal.screen_text();
  EXPECT_EQ(terminal.text(21, 2, 3), "red");
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 11);
  terminal.type(keys_for({code[1], code[2], code[3]}));
  // The hint tells of the turn it was asked on: once that turn is played,
  // it is gone.
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(17, 35).text == "X"; }));
  terminal.settle();
  EXPECT_EQ(terminal.screen_text().find(" possible"), std::string::npos) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find("Try "), std::string::npos);
  EXPECT_EQ(terminal.screen_text().find("Round now assisted"), std::string::npos);
  if (terminal.text(21, 1, 3) != "You" && terminal.text(21, 1, 5) != "Would") {
    terminal.type(keys_for(code));
  }
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  std::ifstream log(terminal.data_home() + "/kolorwright/rounds");
  std::string header;
  std::string line;
  std::getline(log, header);
  std::getline(log, line);
  EXPECT_NE(line.find(" assisted=yes "), std::string::npos) << line;
}

// A guess that contradicts an earlier turn is not taken: the input window
// says how, and the fields stay, the cursor past them, where an edit starts.
TEST(HardMode, RefusesAContradictingGuessOnTheScreen) {
  PtyTerminal terminal;
  terminal.start_child([] {
    return play_session(SecretCode(Code{1, 2, 3, 4}), Settings{4, 10, true}, LookChoice{});
  });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // The board says hard mode is on, above the game ID.
  ASSERT_TRUE(terminal.wait_for_text(16, 40, "Hard mode")) << terminal.screen_text();
  EXPECT_TRUE(terminal.wait_for_text(17, 40, "Game ")) << terminal.screen_text();
  // A fixed code plays R R M Y first. R R G G: 2 exact, none colour-only.
  terminal.type("rrgg");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
  terminal.type("rbbb");
  ASSERT_TRUE(terminal.wait_for_text(22, 2, "Turn 1 had 2 red marks; 1 if this guess were the code"))
      << terminal.screen_text();
  terminal.settle();
  EXPECT_EQ(terminal.text(17, 22, 15), std::string(15, ' '));
  // The guess stays in sight, with the cursor just past its last field.
  EXPECT_EQ(terminal.text(21, 2, 34), "red      blue     blue     blue   ");
  EXPECT_EQ(terminal.cursor().column, 37);
  // Backspace clears the last peg, and then the one before it.
  terminal.press("backspace");
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 2, 34), "red      blue     blue            ");
  EXPECT_EQ(terminal.cursor().column, 29);
  terminal.press("backspace");
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 2, 34), "red      blue                     ");
  EXPECT_EQ(terminal.cursor().column, 20);
  terminal.type("gr");
  ASSERT_TRUE(terminal.wait_for_text(22, 2, "Turn 1 had 0 white marks; 1 if this guess were the code"))
      << terminal.screen_text();
  // A colour typed now replaces the last field.
  terminal.type("w");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(17, 35).text == "X"; })) << terminal.screen_text();
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 1, 58), std::string(58, ' '));
  EXPECT_EQ(terminal.text(22, 2, 5), "─────");
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// The analysis of a seeded session, printed once the game has ended.
TEST(Analysis, PrintedForEveryRoundAfterTheGame) {
  constexpr std::uint32_t seed = 8;
  const auto codes = codes_of(seed, 4, 2);
  PtyTerminal terminal;
  LaunchOptions options;
  // Plain ASCII marks in the share blocks.
  options.environment = {{"LC_ALL", "C"}};
  terminal.start_child([] { return play_session(SecretCode(4, seed), with_turns(3), LookChoice{}); }, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  const Guess wrong = wrong_guess(codes[0]);
  terminal.type(keys_for(wrong) + keys_for(codes[0]));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  const Guess again = wrong_guess(codes[1]);
  terminal.type(keys_for(again) + keys_for(again) + keys_for(again));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  const std::size_t before = terminal.output().size();
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  std::string printed = terminal.output().substr(before);
  printed = printed.substr(printed.find("Round 1"));
  std::string text;
  for (char c : printed) {
    if (c != '\r') {
      text += c;
    }
  }
  // Computed here from the same rounds, with the solver itself.
  const Solver solver(4);
  Round first(Settings{4, 3}, codes[0]);
  first.play(wrong);
  first.play(codes[0]);
  Round second(Settings{4, 3}, codes[1]);
  for (int turn = 0; turn < 3; ++turn) {
    second.play(again);
  }
  // Then a block to share for each round, named by its game ID.
  SecretCode draws(4, seed);
  const std::uint32_t first_state = draws.engine().state();
  draws.generate();
  const std::uint32_t second_state = draws.engine().state();
  Round first_shared(Settings{4, 3}, codes[0], first_state);
  first_shared.play(wrong);
  first_shared.play(codes[0]);
  Round second_shared(Settings{4, 3}, codes[1], second_state);
  for (int turn = 0; turn < 3; ++turn) {
    second_shared.play(again);
  }
  Coach coach(solver);
  const std::string first_text = analyse_round(first, 1, solver, coach);
  EXPECT_EQ(text, first_text + analyse_round(second, 2, solver, coach) + "\n" +
                      share_block(first_shared, format_game_id(GameId{4, 3, first_state}), false) + "\n" +
                      share_block(second_shared, format_game_id(GameId{4, 3, second_state}), false));
  EXPECT_NE(text.find("Round 1: won in 2 of 3 turns"), std::string::npos) << text;
  EXPECT_NE(text.find("Round 2: lost after 3 of 3 turns"), std::string::npos);
  EXPECT_NE(text.find("did not fit the marks before"), std::string::npos);
  EXPECT_TRUE(restored(terminal));
}

TEST(Analysis, AnInterruptPrintsNothing) {
  PtyTerminal terminal;
  play_one_turn_to_the_question(terminal);
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.output().find("Round 1"), std::string::npos);
}

}  // namespace
