#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "analysis.h"
#include "colours.h"
#include "hint.h"
#include "turn_flow.h"

namespace {

// A round of four pegs with these guesses played against the code.
Round played(int max_guesses, const Code& code, const std::vector<Guess>& guesses) {
  Round round(Settings{4, max_guesses, false}, code);
  for (const Guess& guess : guesses) {
    round.play(guess);
  }
  return round;
}

bool is_consistent(const Solver& solver, const Round& round, const Guess& guess) {
  const std::vector<int> left = solver.consistent(clues_of(round));
  return std::any_of(left.begin(), left.end(),
                     [&](int index) { return solver.codes()[static_cast<std::size_t>(index)].unpacked() == guess; });
}

TEST(Hint, CountsTheCodesThatFitEveryTurn) {
  const Solver solver(4);
  EXPECT_EQ(hint_for(played(10, {1, 2, 3, 4}, {}), solver).possible, 1296U);
  const Round round = played(10, {1, 2, 3, 4}, {{1, 1, 2, 2}, {3, 3, 4, 4}});
  EXPECT_EQ(hint_for(round, solver).possible, solver.consistent(clues_of(round)).size());
}

// On the last turn only a code that may be the answer can still win.
TEST(Hint, OnTheLastTurnItIsACodeThatMayBeTheAnswer) {
  const Solver solver(4);
  const Code code = {1, 2, 1, 2};
  const std::vector<Guess> guesses = {{1, 1, 2, 2}};
  const Round with_more = played(static_cast<int>(guesses.size()) + 2, code, guesses);
  ASSERT_FALSE(is_consistent(solver, with_more, hint_for(with_more, solver).guess))
      << "with turns to spare the hint is not one of the codes left, or this case shows nothing";
  const Round last_turn = played(static_cast<int>(guesses.size()) + 1, code, guesses);
  EXPECT_TRUE(is_consistent(solver, last_turn, hint_for(last_turn, solver).guess));
}

// In hard mode every hint is a guess the rule takes: typed key by key into
// the turn's controller, it is taken, over many rounds of every kind of
// setting, after guesses a player could make there.
TEST(Hint, InHardModeTheHintIsAlwaysTaken) {
  const Settings settings_list[] = {
      Settings{4, 10, true},          Settings{5, 10, true},
      Settings{4, 6, true, Variant{3, false, true}}, Settings{4, 10, true, Variant{5, true, false}},
      Settings{4, 8, true, Variant{8, false, false}}};
  std::mt19937 random(20261219U);
  for (const Settings& settings : settings_list) {
    const Solver solver(settings.code_length, settings.variant);
    for (int game = 0; game < 6; ++game) {
      const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
      Round round(settings, code);
      while (!round.over()) {
        const Hint hint = hint_for(round, solver);
        TurnFlow flow(settings, clues_of(round));
        TurnFlow::Outcome outcome = TurnFlow::Outcome::none;
        for (PegColor peg : hint.guess) {
          outcome = flow.take(peg == no_peg ? character_key(' ') : character_key(colours[peg.number() - 1].key)).outcome;
        }
        ASSERT_EQ(outcome, TurnFlow::Outcome::taken)
            << settings.variant.description() << ", turn " << round.turns().size() + 1;
        // The player plays on with any code that still fits, not the hint.
        const std::vector<int> left = solver.consistent(clues_of(round));
        round.play(solver.codes()[static_cast<std::size_t>(left[random() % left.size()])].unpacked());
      }
    }
  }
}

}  // namespace
