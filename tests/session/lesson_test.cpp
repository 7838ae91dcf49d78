#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "abandoned_line.h"
#include "analysis.h"
#include "brute_force_codes.h"
#include "lesson.h"
#include "round_log.h"
#include "secret_code.h"
#include "session.h"
#include "statistics.h"

namespace {

namespace fs = std::filesystem;

class LessonTest : public ::testing::Test {
 protected:
  ~LessonTest() override {
    clear_abandoned_line();
  }
  std::string path() const { return folder_ + "/rounds"; }

  static SessionStart start_of(SessionStart::Lesson lesson, Settings settings = Settings{4, 10}) {
    SessionStart start;
    start.settings = settings;
    start.lesson = lesson;
    return start;
  }

  const TemporaryFolder temporary_{"kolorwright-lesson"};
  const std::string folder_ = temporary_.path();
};

// What a guess's marks could leave of the codes given, worked out by hand:
// the largest group of the same marks, and the average in tenths.
std::pair<std::size_t, long long> split_by_hand(const std::vector<Code>& left, const Guess& guess) {
  std::map<std::pair<int, int>, std::size_t> groups;
  for (const Code& code : left) {
    const Marks marks = marks_by_hand(code, guess);
    ++groups[{marks.exact, marks.colour_only}];
  }
  std::size_t most = 0;
  long long squares = 0;
  for (const auto& group : groups) {
    most = std::max(most, group.second);
    squares += static_cast<long long>(group.second * group.second);
  }
  const auto count = static_cast<long long>(left.size());
  return {most, (squares * 10 + count / 2) / count};
}

std::string tenths(long long value) { return std::to_string(value / 10) + "." + std::to_string(value % 10); }

// The guess a page names, by its initials before " (keys".
Guess named_guess(const std::string& paragraph) {
  const std::size_t end = paragraph.find(" (keys ");
  const std::size_t start = paragraph.rfind(" is ", end) + 4;
  Guess guess;
  for (char c : paragraph.substr(start, end - start)) {
    const std::string letters = "RGYBMWCO";
    if (letters.find(c) != std::string::npos) {
      guess.push_back(PegColor(static_cast<int>(letters.find(c)) + 1));
    }
  }
  return guess;
}

// The words of a lesson of four pegs, fixed by hand; its figures from the
// oracle: every code checked against every turn, and the next guess's
// groups counted.
TEST_F(LessonTest, SaysWhatTheMarksTell) {
  RoundLog log(path());
  Session session(log, start_of(SessionStart::Lesson::learn), SecretCode(4, 1));
  ASSERT_TRUE(session.learn_first());
  session.begin_lesson();
  const Round& round = session.begin_round();
  ASSERT_TRUE(session.lesson_round());
  // Blue, yellow, red, green: the same every time.
  EXPECT_EQ(round.code(), (Code{4, 3, 1, 2}));
  const Lesson& lesson = session.lesson();
  const std::vector<Code> all = every_code(4, Variant{});
  const std::vector<std::string> opening = lesson.opening(session.solver());
  ASSERT_EQ(opening.size(), 4U);
  EXPECT_EQ(opening[0], "A short lesson: a code of 4 pegs is hidden, each peg one of 6 colors, and you have 10 turns "
                        "to find it.");
  EXPECT_EQ(opening[1], "Each color has a key: r red, g green, y yellow, b blue, m magenta, w white. A guess is a key "
                        "for each peg, in order. q leaves the lesson.");
  EXPECT_EQ(opening[2], "After each guess come its marks, and this lesson says what they tell.");
  const Guess first = named_guess(opening[3]);
  ASSERT_EQ(first.size(), 4U) << opening[3];
  const auto first_split = split_by_hand(all, first);
  EXPECT_EQ(opening[3], "A good first guess is " + initials_of(first) + " (keys " +
                            std::string(1, "rgybmw"[first[0].number() - 1]) + " " +
                            std::string(1, "rgybmw"[first[1].number() - 1]) + " " +
                            std::string(1, "rgybmw"[first[2].number() - 1]) + " " +
                            std::string(1, "rgybmw"[first[3].number() - 1]) + "): whatever its marks, no more than " +
                            std::to_string(first_split.first) + " of the 1296 codes will be left, and " +
                            tenths(first_split.second) + " on average.");

  // R R G Y against B Y R G: no peg in its place; red, green and yellow
  // each once in the code, by hand.
  session.play(Guess{1, 1, 2, 3});
  std::vector<Code> left = still_possible(all, round);
  std::vector<std::string> page = lesson.after_turn(round, session.solver());
  ASSERT_EQ(page.size(), 6U);
  EXPECT_EQ(page[0], "Turn 1: R R G Y got no red mark and 3 white marks.");
  EXPECT_EQ(page[1], "A white mark says a peg is a right color, but in a wrong place.");
  EXPECT_EQ(page[2], "The marks are sorted, so they say how many pegs, never which ones.");
  EXPECT_EQ(page[3], "Of the 1296 codes, " + std::to_string(left.size()) +
                         " are still possible: only they would have given every guess so far the marks it got.");
  Guess next = named_guess(page[4]);
  auto split = split_by_hand(left, next);
  const bool fits = std::binary_search(left.begin(), left.end(), next);
  EXPECT_EQ(page[4].substr(page[4].find("):")),
            "): whatever its marks, no more than " + std::to_string(split.first) + " of these " +
                std::to_string(left.size()) + " codes will be left, and " + tenths(split.second) + " on average" +
                (fits ? "; it is one of them, so it may be the code itself."
                      : "; it cannot be the code itself, and is chosen for what its marks will tell."));
  EXPECT_EQ(page[5], "New keys: on the board, Left and Right move between the fields, and Backspace clears the "
                     "one before the cursor, to mend a guess before its last peg; line by line, a guess is mended "
                     "before Enter.");
  EXPECT_EQ(lesson.keys_so_far(1),
            (std::vector<std::string>{"Lesson keys:", "r g y b m w", "q leave", "Left Right Bksp"}));

  // M M W W: none of its colours is in the code.
  session.play(Guess{5, 5, 6, 6});
  left = still_possible(all, round);
  page = lesson.after_turn(round, session.solver());
  ASSERT_EQ(page.size(), 6U);
  EXPECT_EQ(page[0], "Turn 2: M M W W got no red mark and no white mark.");
  EXPECT_EQ(page[1], "No mark at all: none of its colors is in the code.");
  // As the code, M M W W would have given R R G Y no mark at all.
  EXPECT_EQ(page[2], "It could not have been the code: Turn 1 had 3 white marks; 0 if this guess were the code.");
  EXPECT_EQ(page[3], "Of the 1296 codes, " + std::to_string(left.size()) +
                         " are still possible: only they would have given every guess so far the marks it got.");
  EXPECT_EQ(page[5], "New key: l lists the codes still possible once there are 20 or fewer; above that it says how "
                     "many.");

  // B R R G: all but the second peg in place, and no other colour of it
  // in the code.
  session.play(Guess{4, 1, 1, 2});
  left = still_possible(all, round);
  page = lesson.after_turn(round, session.solver());
  ASSERT_EQ(page.size(), 6U);
  EXPECT_EQ(page[0], "Turn 3: B R R G got 3 red marks and no white mark.");
  EXPECT_EQ(page[1], "A red mark says a peg of the guess is the right color in the right place.");
  // Its second red would have been in place in R R G Y.
  EXPECT_EQ(page[2], "It could not have been the code: Turn 1 had 0 red marks; 1 if this guess were the code.");
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(page[3], "Only 1 of the 1296 codes is still possible: no other would have given every guess its marks.");
  EXPECT_EQ(page[4], "The next guess should be that code: B Y R G (keys b y r g).");
  EXPECT_EQ(page[5], "New key: h gives a hint: how many codes are left and a guess to try.");

  const TurnReport report = session.play(Guess{4, 3, 1, 2});
  ASSERT_TRUE(report.over);
  // A lesson tells no figures.
  EXPECT_EQ(report.notice, TurnReport::Notice::none);
  page = lesson.after_turn(round, session.solver());
  EXPECT_EQ(page, (std::vector<std::string>{
                      "Turn 4: B Y R G got 4 red marks and no white mark.",
                      "All red: every peg is the right color in the right place, and the code is broken."}));
  const std::vector<std::string> closing = lesson.closing(round);
  EXPECT_EQ(closing, (std::vector<std::string>{
                         "You broke the code in 4 turns.",
                         "What the rest of the game is for:",
                         "The help (? or F1) shows every key, the marking rule with worked examples, and the "
                         "setting in play.",
                         "A hint (h) or the list (l) helps when you are stuck; a round with either counts as "
                         "assisted, and in no streak.",
                         "Hard mode (--hard) takes only a guess that fits every earlier turn's marks: a way to "
                         "play with all that the marks have told.",
                         "The analysis, printed when the game ends, shows for each guess the codes it left and "
                         "what it cost against perfect play: where a round could have been shorter.",
                         "This lesson is recorded as a lesson: it counts in no figure, and it has no game ID to "
                         "share.",
                     }));
  // Recorded in its own mode, with no game ID, counted in no figure and
  // with nothing to share.
  std::ifstream file(path());
  std::string header;
  std::string line;
  std::getline(file, header);
  std::getline(file, line);
  EXPECT_NE(line.find(" mode=lesson "), std::string::npos) << line;
  EXPECT_EQ(line.find(" id="), std::string::npos) << line;
  RoundLog again(path());
  again.catch_up();
  EXPECT_TRUE(again.statistics().settings().empty());
  EXPECT_EQ(session.share_blocks(false), "");
}

// The lesson's code in every variant is one the variant allows, and a
// round drawn and untouched gives way to it.
TEST_F(LessonTest, CodeOfEveryVariant) {
  const struct {
    int length;
    Variant variant;
    Code code;
  } cases[] = {
      {4, Variant{}, {4, 3, 1, 2}},
      {6, Variant{}, {4, 3, 1, 2, 6, 5}},
      {5, Variant{8, true, false}, {4, 3, 1, 2, 6}},
      {4, Variant{3, false, true}, {3, 1, 2, 3}},
      {6, Variant{8, false, false}, {4, 3, 1, 2, 6, 5}},
  };
  for (const auto& c : cases) {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::none, Settings{c.length, 10, false, c.variant}),
                    SecretCode(c.length, 1, c.variant));
    session.begin_round();
    session.begin_lesson();
    const Round& round = session.begin_round();
    EXPECT_TRUE(session.lesson_round());
    EXPECT_EQ(round.code(), c.code);
    const std::vector<Code> all = every_code(c.length, c.variant);
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), c.code)) << c.variant.description();
    session.leave();
  }
  // The untouched rounds were never recorded.
  std::ifstream file(path());
  EXPECT_FALSE(file.good());
}

// The first start offers the lesson once: never again from the same
// folder, nor where a log, a saved round or a start that may not offer it
// says otherwise.
TEST_F(LessonTest, OfferedAtTheFirstStartOnly) {
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::none), SecretCode(4, 1));
    EXPECT_FALSE(session.offer_lesson());
  }
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    EXPECT_TRUE(session.offer_lesson());
    // Once a session too.
    EXPECT_FALSE(session.offer_lesson());
  }
  EXPECT_TRUE(fs::exists(folder_ + "/lesson-offered"));
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    EXPECT_FALSE(session.offer_lesson());
  }
  fs::remove(folder_ + "/lesson-offered");
  {
    // A round played and left: the log says the game was played here.
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    session.begin_round();
    session.play(Guess{1, 1, 2, 2});
    session.leave();
  }
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    EXPECT_FALSE(session.offer_lesson());
  }
  fs::remove(path());
  {
    // A round saved for later.
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    session.begin_round();
    session.play(Guess{1, 1, 2, 2});
    session.suspend();
  }
  ASSERT_FALSE(fs::exists(path()));
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    EXPECT_FALSE(session.offer_lesson());
  }
  EXPECT_FALSE(fs::exists(folder_ + "/lesson-offered"));
  fs::remove_all(folder_ + "/saved");
  // A link in the file's place, even to nothing, is never written through,
  // and counts as the offer made.
  fs::create_symlink(folder_ + "/nowhere", folder_ + "/lesson-offered");
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    EXPECT_FALSE(session.offer_lesson());
  }
  EXPECT_FALSE(fs::exists(folder_ + "/nowhere"));
  fs::remove(folder_ + "/lesson-offered");
  {
    RoundLog log(path());
    Session session(log, start_of(SessionStart::Lesson::first_start), SecretCode(4, 1));
    EXPECT_TRUE(session.offer_lesson());
  }
}

}  // namespace
