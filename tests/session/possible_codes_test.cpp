/*
 * Plays seeded rounds through a session and compares the codes it reports as still possible with
 * those left by filtering the full list of the variant's codes through the same turns. The round's
 * own turns feed both sides, so the two must agree after each scored guess. Asking for the codes
 * also changes the round: once a guess is scored, the first request marks it assisted, so the
 * tests read that flag before and after asking. The wording is checked last, on hand-built values
 * that need no session.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "abandoned_line.h"
#include "analysis.h"
#include "brute_force_codes.h"
#include "colours.h"
#include "possible_words.h"
#include "round_log.h"
#include "secret_code.h"
#include "session.h"
#include "turn_flow.h"

namespace {

namespace fs = std::filesystem;

class PossibleCodesTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so temporary_ still exists during this call.
  ~PossibleCodesTest() override {
    clear_abandoned_line();
  }
  std::string path() const { return folder_ + "/rounds"; }

  // Must stay declared above folder_, which is initialised from it: members are built in
  // declaration order.
  const TemporaryFolder temporary_{"kolorwright-possible"};
  const std::string folder_ = temporary_.path();
};

struct VariantCase {
  const char* name;
  int length;
  Variant variant;
};

// The Variant values are colours, no_repeats and blanks, in that order: the last row is five
// holes, seven colours, no repeats, empty holes allowed.
constexpr VariantCase variant_cases[] = {
    {"four_pegs", 4, Variant{}},
    {"blanks", 4, Variant{6, false, true}},
    {"no_repeats", 4, Variant{6, true, false}},
    {"eight_colours", 4, Variant{8, false, false}},
    {"five_pegs_no_repeats_blanks", 5, Variant{7, true, true}},
};

// Rounds of one to four turns, random guesses and the solver's, in every
// variant and in hard mode: the list is the oracle's, listed at 20 or fewer.
TEST_F(PossibleCodesTest, AreTheCodesThatFitEveryTurn) {
  std::mt19937 random(47);
  // Counts how often each branch below ran, so that the test cannot pass with one of them hardly
  // tried.
  int listed = 0;
  int counted = 0;
  for (const VariantCase& c : variant_cases) {
    const std::vector<Code> all = every_code(c.length, c.variant);
    const Solver solver(c.length, c.variant);
    for (const bool hard : {false, true}) {
      for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(std::string(c.name) + (hard ? " hard" : "") + " seed " + std::to_string(seed));
        RoundLog log(path());
        SessionStart start;
        start.settings = Settings{c.length, 10, hard, c.variant};
        Session session(log, start, SecretCode(c.length, seed, c.variant));
        const Round& round = session.begin_round();
        // Seeds 1 to 6 give 2, 3, 4, 1, 2 and 3 turns.
        const int turns = 1 + static_cast<int>(seed % 4);
        for (int turn = 0; turn < turns && !round.over(); ++turn) {
          // Taken before the guess, since a random guess in hard mode must come from the codes
          // that fit the turns so far.
          std::vector<Code> left = still_possible(all, round);
          Guess guess;
          // Even seeds follow the solver, odd ones guess at random. The solver is also given the
          // turns left, this one included: 10 at the first, 9 at the next.
          if (seed % 2 == 0) {
            guess = solver.next_guess(clues_of(round), 10 - turn, hard);
          } else if (hard) {
            // Hard mode takes only a guess that fits.
            guess = left[std::uniform_int_distribution<std::size_t>(0, left.size() - 1)(random)];
          } else {
            guess = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
          }
          session.play(guess);
          if (round.over()) {
            break;
          }
          left = still_possible(all, round);
          // Must be read before possible_codes(), which sets the flag on this same round. It is
          // false on the first turn and true from the second, so only the first request is newly
          // assisted.
          const bool assisted_before = round.assisted();
          const PossibleCodes possible = session.possible_codes();
          EXPECT_EQ(possible.count, left.size());
          EXPECT_EQ(possible.newly_assisted, !assisted_before);
          EXPECT_TRUE(round.assisted());
          // The session's order is not relied on, so a copy is sorted. The oracle's list has to be
          // in ascending order already, both for this comparison and for the binary search below.
          std::vector<Code> codes = possible.codes;
          std::sort(codes.begin(), codes.end());
          if (left.size() <= 20) {
            EXPECT_EQ(codes, left);
            ++listed;
          } else {
            EXPECT_TRUE(codes.empty());
            ++counted;
          }
          // Variants without repeats are skipped because hard mode may there accept a guess that
          // repeats a colour, which the list of possible codes leaves out.
          if (hard && !c.variant.no_repeats) {
            // What hard mode takes is what the list holds: each one listed
            // is taken by the controller, and none else of the oracle's
            // every code.
            for (const Code& code : all) {
              // A fresh flow for each code, so no pegs carry over from the one before. Only the
              // step after the last peg is judged.
              TurnFlow flow(round.settings(), clues_of(round));
              TurnFlow::Step step;
              for (PegColor peg : code) {
                // An empty hole has no colour key, so it is entered by moving right past it.
                step = flow.take(peg == no_peg ? Key::right : character_key(colour_of(peg)->key));
              }
              EXPECT_EQ(step.outcome == TurnFlow::Outcome::taken,
                        std::binary_search(left.begin(), left.end(), code));
            }
          }
        }
        session.leave();
      }
    }
  }
  // Both ways were seen.
  EXPECT_GT(listed, 10);
  EXPECT_GT(counted, 10);
}

// Before a guess is scored every code is possible, which tells nothing:
// the round stays unassisted whether the codes are counted or listed, in
// every variant; the first list once a guess is scored makes it assisted.
TEST_F(PossibleCodesTest, NoHelpBeforeAGuessIsScored) {
  for (const VariantCase& c : variant_cases) {
    SCOPED_TRACE(c.name);
    const std::size_t codes = every_code(c.length, c.variant).size();
    RoundLog log(path());
    SessionStart start;
    start.settings = Settings{c.length, 10, false, c.variant};
    Session session(log, start, SecretCode(c.length, 5, c.variant));
    const Round& round = session.begin_round();
    // With room for 20 the codes are only counted; with room for the full number they can all be
    // listed. Neither request may mark the round.
    for (const std::size_t room : {std::size_t{20}, codes}) {
      const PossibleCodes possible = session.possible_codes(room);
      EXPECT_EQ(possible.count, codes);
      EXPECT_FALSE(possible.newly_assisted);
      EXPECT_FALSE(round.assisted());
    }
    // This guess may happen to be the code, which ends the round, hence the check before asking
    // again.
    session.play(Solver(c.length, c.variant).next_guess(clues_of(round), 10, false));
    if (!round.over()) {
      EXPECT_TRUE(session.possible_codes().newly_assisted);
      EXPECT_TRUE(round.assisted());
    }
    session.leave();
  }
}

// A view with room for fewer lists only as many; the heading says when it
// lists them.
TEST_F(PossibleCodesTest, ListedUpToTheRoomGiven) {
  RoundLog log(path());
  SessionStart start;
  start.settings = Settings{4, 10};
  Session session(log, start, SecretCode(4, 5));
  session.begin_round();
  // Single colours, one after another, until between 2 and 20 are left.
  const std::vector<Code> all_codes = every_code(4, Variant{});
  std::vector<Code> left = all_codes;
  // The guesses run 1 1 2 2, then 2 2 3 3, up to 6 6 1 1, so six at most of the ten turns are
  // used. The assertions below stop the test if no suitable number was reached.
  for (int colour = 1; colour <= 6 && (left.size() > 20 || left.size() < 2); ++colour) {
    session.play(Guess{colour, colour, colour % 6 + 1, colour % 6 + 1});
    left = still_possible(all_codes, session.round());
  }
  ASSERT_FALSE(session.round().over());
  ASSERT_GE(left.size(), 2U);
  ASSERT_LE(left.size(), 20U);
  const std::string count = std::to_string(left.size());
  // One place too few: the count stays exact but no code is listed. At least two codes are left,
  // so the room is never zero.
  const PossibleCodes few = session.possible_codes(left.size() - 1);
  EXPECT_EQ(few.count, left.size());
  EXPECT_TRUE(few.codes.empty());
  EXPECT_EQ(sentences::possible_heading(few), count + " codes still possible; l lists them once there are " +
                                                  std::to_string(left.size() - 1) + " or fewer.");
  // The count alone is already help, so the round is marked though nothing was listed; the fuller
  // request below finds it marked.
  EXPECT_TRUE(few.newly_assisted);
  const PossibleCodes all = session.possible_codes(left.size());
  EXPECT_EQ(all.codes.size(), left.size());
  EXPECT_EQ(sentences::possible_heading(all), count + " codes still possible:");
  EXPECT_FALSE(all.newly_assisted);
  session.leave();
  std::ifstream file(path());
  std::string header;
  std::string line;
  std::getline(file, header);
  // The first line read is the log's header, so the round's record is the second.
  std::getline(file, line);
  EXPECT_NE(line.find(" assisted=yes "), std::string::npos) << line;
}

TEST(PossibleWords, HardModeAndLetters) {
  // Count and codes are set separately, so a count with an empty list, as in many, stands for
  // codes too numerous to list.
  PossibleCodes three;
  three.count = 3;
  three.codes = {Code{1, 2, 3, 4}, Code{no_peg, 2, 2, 8}, Code{6, 5, 4, 7}};
  PossibleCodes one;
  one.count = 1;
  one.codes = {Code{1, 2, 3, 4}};
  PossibleCodes many;
  many.count = 300;
  EXPECT_EQ(sentences::possible_heading(one), "1 code still possible:");
  EXPECT_EQ(sentences::possible_heading(many), "300 codes still possible; l lists them once there are 20 or fewer.");
  // An empty hole is written as a dash, and colours 2 and 8 as G and O.
  EXPECT_EQ(sentences::code_letters(three.codes[1]), "-GGO");
  EXPECT_EQ(sentences::code_letters(three.codes[2]), "WMBC");
  const Settings normal{4, 10};
  const Settings hard{4, 10, true};
  const Settings hard_no_repeats{4, 10, true, Variant{6, true, false}};
  // Outside hard mode the guess is not restricted, so there is no sentence at all.
  EXPECT_EQ(sentences::possible_in_hard_mode(three, normal), "");
  EXPECT_EQ(sentences::possible_in_hard_mode(three, hard), "Hard mode: the next guess must be one of these.");
  EXPECT_EQ(sentences::possible_in_hard_mode(one, hard), "Hard mode: the next guess must be this one.");
  // Nothing is listed here, so the sentence says "them" for the codes counted where a list would
  // be "these".
  EXPECT_EQ(sentences::possible_in_hard_mode(many, hard), "Hard mode: the next guess must be one of them.");
  EXPECT_EQ(sentences::possible_in_hard_mode(three, hard_no_repeats),
            "Hard mode: the next guess must fit every turn as these do, though it may repeat a color.");
}

}  // namespace
