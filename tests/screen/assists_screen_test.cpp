#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force_codes.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "test_session.h"
#include "secret_code.h"

namespace {

std::string trimmed(std::string text) {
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
    lines.push_back(trimmed(terminal.text(row, 40, 18)));
  }
  return lines;
}

// l in the info window: first how many, since there are many; once few are
// left, each of them, as the oracle finds them; the round is assisted from
// the first time, and says so that time only.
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
                                         "are 20 or fewer.", "Round now assisted"};
  EXPECT_TRUE(std::equal(many.begin(), many.end(), panel_lines(terminal).begin())) << terminal.screen_text();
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
  for (; row < lines.size() && !lines[row].empty(); ++row) {
    for (std::size_t at = 0; at < lines[row].size(); at += 5) {
      shown.push_back(lines[row].substr(at, 4));
    }
  }
  // Three to a row, and nothing below them: it was said the first time.
  EXPECT_EQ(row, 2 + (left.size() + 2) / 3);
  EXPECT_EQ(terminal.screen_text().find("assisted"), std::string::npos) << terminal.screen_text();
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

}  // namespace
