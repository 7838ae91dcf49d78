#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_id.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

// As xterm sends a paste once the program has asked for bracketed paste.
std::string pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

void start(PtyTerminal& terminal, Variant variant = {}) {
  terminal.start_program({"--game=" + format_game_id(GameId(4, 10, 1, variant))});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
}

// A paste types a guess's colours and nothing else: the h and l in it ask
// for no hint and no list, and the round stays unassisted.
TEST(Paste, TypesOnlyColours) {
  PtyTerminal terminal;
  start(terminal);
  terminal.type(pasted("ybgr"));
  // Taken: the first turn's marks, two right colours in the wrong place.
  ASSERT_TRUE(terminal.wait_for_text(18, 2, "X   X  ")) << terminal.screen_text();
  terminal.type(pasted("hello world!"));
  // Of its letters only w and r are colours of the six in play.
  ASSERT_TRUE(terminal.wait_for_text(21, 11, "red")) << terminal.screen_text();
  terminal.settle(200);
  EXPECT_EQ(terminal.text(21, 1, 20), " white    red       ") << terminal.screen_text();
  // What a hint or the list shows goes with the next key: a paste of l
  // alone would leave the list in view.
  terminal.type(pasted("l"));
  terminal.settle(200);
  EXPECT_EQ(terminal.screen_text().find("assisted"), std::string::npos) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find("still"), std::string::npos) << terminal.screen_text();
  EXPECT_EQ(terminal.text(4, 40, 16), "YELLOW, MAGENTA ") << terminal.screen_text();
  // Typed, not pasted, h is a hint as ever.
  terminal.type("h");
  EXPECT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("assisted") != std::string::npos; }))
      << terminal.screen_text();
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

// The blank key is pasted where blanks are played, and ignored elsewhere;
// a paste answers no question either.
TEST(Paste, BlankOnlyInTheBlanksVariantAndNoAnswer) {
  for (const bool blanks : {false, true}) {
    Variant variant;
    variant.blanks = blanks;
    PtyTerminal terminal;
    start(terminal, variant);
    terminal.type(pasted(" r"));
    ASSERT_TRUE(terminal.wait_for_text(21, blanks ? 11 : 2, "red")) << blanks << "\n" << terminal.screen_text();
    terminal.type("q");
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.row_text(21).find("?") != std::string::npos; }))
        << terminal.screen_text();
    terminal.settle();
    const std::string question = terminal.row_text(21);
    // y is a colour and yes.
    terminal.type(pasted("yyy"));
    terminal.settle(200);
    EXPECT_TRUE(terminal.running()) << blanks;
    EXPECT_EQ(terminal.row_text(21), question) << blanks;
    terminal.type("y");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0)) << blanks;
    EXPECT_TRUE(restored(terminal)) << blanks;
  }
}

}  // namespace
