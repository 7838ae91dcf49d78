#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force_codes.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "test_session.h"
#include "secret_code.h"
#include "sentences.h"

namespace {

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

std::string letters_of(const Code& code) {
  std::string letters;
  for (PegColor peg : code) {
    letters += peg == no_peg ? '-' : " RGYBMWCO"[peg.number()];
  }
  return letters;
}

// The info window's free rows, as text.
std::vector<std::string> panel_lines(const PtyTerminal& terminal) {
  std::vector<std::string> lines;
  for (int row = 6; row <= 18; ++row) {
    lines.push_back(without_trailing_blanks(terminal.text(row, 40, 18)));
  }
  return lines;
}

// l in the info window: first how many, since there are many; once few are
// left, each of them, as the oracle finds them. The count before a guess
// is scored tells nothing; the list after one makes the round assisted,
// and says so.
TEST(PossibleCodesScreen, ListedInTheInfoWindow) {
  constexpr std::uint32_t seed = 21;
  const Code code = codes_of(seed, 4, 1)[0];
  const std::vector<Code> all = every_code(4, Variant{});
  const std::vector<Guess> guesses = guesses_to_few(all, code, 6, 20);
  ASSERT_FALSE(guesses.empty());
  const std::vector<Code> left = still_possible(all, code, guesses);
  PtyTerminal terminal;
  terminal.start_child([] { return play_session(SecretCode(4, seed), with_turns(10), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("l");
  ASSERT_TRUE(terminal.wait_for_text(6, 40, "1296 codes still")) << terminal.screen_text();
  terminal.settle();
  const std::vector<std::string> many = {"1296 codes still", "possible; l lists", "them once there",
                                         "are 20 or fewer.", ""};
  EXPECT_TRUE(std::equal(many.begin(), many.end(), panel_lines(terminal).begin())) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find("assisted"), std::string::npos) << terminal.screen_text();
  for (const Guess& guess : guesses) {
    terminal.type(keys_for(guess));
  }
  // The last guess on its row.
  ASSERT_TRUE(terminal.wait_for_text(19 - static_cast<int>(guesses.size()), 23, "X")) << terminal.screen_text();
  terminal.settle();
  // The count went with the turn it was asked on.
  EXPECT_EQ(terminal.screen_text().find("1296"), std::string::npos) << terminal.screen_text();
  terminal.type("l");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("still") != std::string::npos; }));
  terminal.settle();
  const std::vector<std::string> lines = panel_lines(terminal);
  const std::string count = std::to_string(left.size());
  EXPECT_EQ(lines[0], count + " codes still") << terminal.screen_text();
  EXPECT_EQ(lines[1], "possible:");
  std::vector<std::string> shown;
  std::size_t row = 2;
  for (; row < lines.size() && !lines[row].empty() && lines[row] != "Round now assisted"; ++row) {
    for (std::size_t at = 0; at < lines[row].size(); at += 5) {
      shown.push_back(lines[row].substr(at, 4));
    }
  }
  // Three to a row, then what the list did to the round.
  ASSERT_EQ(row, 2 + (left.size() + 2) / 3) << terminal.screen_text();
  EXPECT_EQ(lines[row], "Round now assisted") << terminal.screen_text();
  std::vector<std::string> expected;
  for (const Code& one : left) {
    expected.push_back(letters_of(one));
  }
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected) << terminal.screen_text();
  terminal.type("q");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Save this round"));
  terminal.type("g");
  terminal.wait_exit();
}

std::string contents_of(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first start with nothing of the game's in its folders offers the
// lesson on the input window's upper border; any other key plays as
// today, and a second start with the same folders makes no offer, though
// no round was recorded.
TEST(LessonScreen, OfferedAtTheFirstStartOnce) {
  PtyTerminal first;
  first.start_program({});
  ASSERT_TRUE(first.wait_for_text(20, 2, " New here? Press L for a short lesson. ")) << first.screen_text();
  // The board's own cells are as ever: only the border gave room.
  EXPECT_EQ(first.text(20, 0, 2), "┌─");
  first.type("r");
  ASSERT_TRUE(first.wait_for_text(21, 2, "red")) << first.screen_text();
  first.settle();
  EXPECT_EQ(first.screen_text().find("New here?"), std::string::npos) << first.screen_text();
  first.type("q");
  ASSERT_TRUE(first.wait_for_text(21, 1, sentences::leave));
  first.type("y");
  EXPECT_TRUE(exited_with(first.wait_exit(), 0));
  EXPECT_EQ(contents_of(first.data_home() + "/kolorwright/rounds"), "");
  EXPECT_NE(contents_of(first.data_home() + "/kolorwright/lesson-offered"), "");

  PtyTerminal second;
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", first.data_home()}, {"XDG_CONFIG_HOME", first.config_home()}};
  second.start_program({}, options);
  ASSERT_TRUE(second.wait_for_text(1, 5, "Kolorwright"));
  second.settle();
  EXPECT_EQ(second.screen_text().find("New here?"), std::string::npos) << second.screen_text();
  second.type("q");
  ASSERT_TRUE(second.wait_for_text(21, 1, sentences::leave));
  second.type("y");
  EXPECT_TRUE(exited_with(second.wait_exit(), 0));
}

// At the first start's offer a lowercase l takes the lesson as L does.
TEST(LessonScreen, LowercaseLAtTheOfferTakesIt) {
  PtyTerminal terminal;
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(20, 2, " New here?")) << terminal.screen_text();
  terminal.type("l");
  ASSERT_TRUE(terminal.wait_for_text(1, 4, " Lesson ")) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find("codes still"), std::string::npos) << terminal.screen_text();
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// A lesson is never saved: q after a guess asks only whether to leave it,
// s answers no, and y leaves with nothing kept for later.
TEST(LessonScreen, QuittingOffersNoSave) {
  PtyTerminal terminal;
  terminal.start_program({"--learn"});
  ASSERT_TRUE(terminal.wait_for_text(1, 4, " Lesson ")) << terminal.screen_text();
  terminal.type(" ");
  ASSERT_TRUE(terminal.wait_for_text(6, 40, "Lesson keys:")) << terminal.screen_text();
  terminal.type("rrgy");
  ASSERT_TRUE(terminal.wait_for_text(2, 3, "Turn 1: R R G Y got")) << terminal.screen_text();
  terminal.type("x");
  terminal.settle();
  terminal.type("q");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, sentences::leave)) << terminal.screen_text();
  terminal.type("s");
  terminal.settle();
  EXPECT_EQ(terminal.screen_text().find(sentences::leave), std::string::npos) << terminal.screen_text();
  terminal.type("q");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, sentences::leave)) << terminal.screen_text();
  terminal.type("y");
  terminal.settle();
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  const std::filesystem::path saved = terminal.data_home() + "/kolorwright/saved";
  EXPECT_TRUE(!std::filesystem::exists(saved) || std::filesystem::is_empty(saved));
}

// The page over the board, as lines.
std::string page_text(const PtyTerminal& terminal) {
  std::string text;
  for (int row = 2; row <= 20; ++row) {
    text += without_trailing_blanks(terminal.text(row, 3, 54)) + "\n";
  }
  return text;
}

// The lesson on the screen from its first key to its end: L at the offer,
// a page before the first guess and after each, the keys in the panel one
// at a time, the closing words, then the usual question; it is recorded
// as a lesson, with no game ID and nothing to share.
TEST(LessonScreen, FromTheOfferToItsEnd) {
  PtyTerminal terminal;
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(20, 2, " New here?")) << terminal.screen_text();
  terminal.type("L");
  ASSERT_TRUE(terminal.wait_for_text(1, 4, " Lesson ")) << terminal.screen_text();
  terminal.settle();
  EXPECT_EQ(without_trailing_blanks(terminal.text(2, 3, 54)), "A short lesson: a code of 4 pegs is hidden, each peg");
  EXPECT_NE(page_text(terminal).find("q leaves the lesson."), std::string::npos) << terminal.screen_text();
  EXPECT_NE(page_text(terminal).find("A good first guess is"), std::string::npos) << terminal.screen_text();
  EXPECT_EQ(without_trailing_blanks(terminal.text(20, 3, 54)), "Any key goes on.");
  terminal.type(" ");
  ASSERT_TRUE(terminal.wait_for_text(6, 40, "Lesson keys:")) << terminal.screen_text();
  EXPECT_TRUE(terminal.wait_for_text(7, 40, "r g y b m w"));
  EXPECT_TRUE(terminal.wait_for_text(8, 40, "q leave"));
  terminal.settle();
  EXPECT_EQ(without_trailing_blanks(terminal.text(9, 40, 18)), "") << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("Lesson"), std::string::npos);
  EXPECT_EQ(terminal.screen_text().find("Game "), std::string::npos) << terminal.screen_text();
  const struct {
    const char* keys;
    const char* said;
    const char* key_line;
  } turns[] = {
      {"rrgy", "Turn 1: R R G Y got no red mark and 3 white marks.", "Left Right Bksp"},
      {"mmww", "Turn 2: M M W W got no red mark and no white mark.", "l codes left"},
      {"brrg", "Turn 3: B R R G got 3 red marks and no white mark.", "h hint"},
  };
  int row = 9;
  for (const auto& turn : turns) {
    terminal.type(turn.keys);
    ASSERT_TRUE(terminal.wait_for_text(2, 3, turn.said)) << terminal.screen_text();
    terminal.type("x");
    ASSERT_TRUE(terminal.wait_for_text(row, 40, turn.key_line)) << terminal.screen_text();
    ++row;
  }
  terminal.type("byrg");
  ASSERT_TRUE(terminal.wait_for_text(2, 3, "Turn 4: B Y R G got 4 red marks and no white mark.")) << terminal.screen_text();
  terminal.type("x");
  ASSERT_TRUE(terminal.wait_for_text(2, 3, "You broke the code in 4 turns.")) << terminal.screen_text();
  terminal.settle();
  EXPECT_NE(page_text(terminal).find("This lesson is recorded as a lesson"), std::string::npos) << terminal.screen_text();
  terminal.type("x");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, sentences::won)) << terminal.screen_text();
  terminal.type("x");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, sentences::play_again)) << terminal.screen_text();
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  const std::string log = contents_of(terminal.data_home() + "/kolorwright/rounds");
  EXPECT_NE(log.find(" mode=lesson result=won used=4 "), std::string::npos) << log;
  EXPECT_EQ(log.find(" id="), std::string::npos) << log;
}

}  // namespace
