#include <string>

#include <gtest/gtest.h>

#include "game_id.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

// A press and a release of the first button at a cell, counted from 0, as
// the terminal type sends them: the extended protocol where its terminfo
// names it, else the old one of three bytes.
std::string click(const std::string& term, int row, int column) {
  if (term == "xterm-256color") {
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M" + "\x1b[<0;" + at + "m";
  }
  const auto byte = [](int value) { return std::string(1, static_cast<char>(32 + value)); };
  return "\x1b[M" + byte(0) + byte(column + 1) + byte(row + 1) + "\x1b[M" + byte(3) + byte(column + 1) + byte(row + 1);
}

std::string wheel(const std::string& term, int row, int column) {
  if (term == "xterm-256color") {
    return "\x1b[<64;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M";
  }
  return "\x1b[M" + std::string(1, static_cast<char>(32 + 64)) + std::string(1, static_cast<char>(33 + column)) +
         std::string(1, static_cast<char>(33 + row));
}

class Mouse : public ::testing::TestWithParam<std::string> {};

// A click on a color of the legend types it, one on a field moves there,
// the wheel does nothing, and a click on a word of the question answers
// it; the reports are turned on, and off again at the end.
TEST_P(Mouse, ClicksTypeMoveAndAnswer) {
  const std::string term = GetParam();
  PtyTerminal terminal(24, 80, term);
  terminal.start_program({"--game=" + format_game_id(GameId{4, 1, 1})});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  const std::string on = term == "xterm-256color" ? "\x1b[?1006;1000h" : "\x1b[?1000h";
  EXPECT_NE(terminal.output().find(on), std::string::npos);
  // GREEN is the second word of the legend's second row.
  ASSERT_EQ(terminal.text(3, 47, 5), "GREEN") << terminal.screen_text();
  terminal.type(click(term, 3, 48));
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "green")) << terminal.screen_text();
  terminal.type(wheel(term, 3, 40));
  terminal.type(click(term, 21, 31));
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cursor().column == 29; })) << terminal.cursor().column;
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 11, 5), "     ") << "the wheel typed nothing";
  terminal.type("rgbyw");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again? ([Y]/n) ", 4000)) << terminal.screen_text();
  // The n of the question.
  terminal.type(click(term, 21, 35));
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
  const std::string off = term == "xterm-256color" ? "\x1b[?1006;1000l" : "\x1b[?1000l";
  EXPECT_NE(terminal.output().rfind(off), std::string::npos);
  EXPECT_GT(terminal.output().rfind(off), terminal.output().rfind(on));
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, Mouse, ::testing::Values("xterm-256color", "tmux-256color"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param == "xterm-256color" ? std::string("xterm") : std::string("tmux");
                         });

// No reports are asked for of a terminal with no mouse, nor with --no-mouse.
TEST(Mouse, NoneWithoutAMouseOrWithNoMouse) {
  for (const auto& [term, arguments] : {std::pair<std::string, std::vector<std::string>>{"vt100", {}},
                                        {"xterm-256color", {"--no-mouse"}}}) {
    PtyTerminal terminal(24, 80, term);
    terminal.start_program(arguments);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << term;
    terminal.settle();
    EXPECT_EQ(terminal.output().find("\x1b[?1000"), std::string::npos) << term;
    EXPECT_EQ(terminal.output().find("\x1b[?1006"), std::string::npos) << term;
    terminal.type("\x03");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  }
}

}  // namespace
