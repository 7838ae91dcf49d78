#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "round_record.h"
#include "screen_checks.h"

namespace {

namespace fs = std::filesystem;

const std::string hostile = "\x1b]0;PWNED\a\x1b[2J\x1b[31mEVIL\xc2\x9b" "31m";

// No byte that a terminal obeys, but the line ends of the text itself.
::testing::AssertionResult no_controls(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool line_end = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
    if ((c < 0x20 && !line_end) || c == 0x7f || (c == 0xc2 && i + 1 < text.size() &&
                                                  static_cast<unsigned char>(text[i + 1]) < 0xa0)) {
      return ::testing::AssertionFailure() << "a control at byte " << i << " of " << ::testing::PrintToString(text);
    }
  }
  return ::testing::AssertionSuccess();
}

// Messages that quote what the user typed quote it made visible.
TEST(OutsideText, ArgumentsAreQuotedVisibly) {
  const std::vector<std::vector<std::string>> commands = {
      {"--game=4-10-" + hostile}, {"--game=4-10-000000\xc2" "C"}, {"--color=" + hostile}, {"--" + hostile}, {"-\x1b"}};
  for (const std::vector<std::string>& arguments : commands) {
    PtyTerminal terminal;
    terminal.start_program(arguments);
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
    // Shown by escapes such as \e and \xc2.
    EXPECT_NE(terminal.error_output().find('\\'), std::string::npos) << terminal.error_output();
    EXPECT_TRUE(no_controls(terminal.error_output()));
    EXPECT_EQ(terminal.bytes_received(), 0U);
  }
}

// The mode is a closed field: a hostile one is a damaged line, and nothing
// of it reaches the report.
TEST(OutsideText, AHostileModeInTheLogIsDamage) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  RoundRecord record;
  record.time = 1797595200;
  record.settings = Settings{4, 10};
  record.mode = "x" + hostile;
  record.won = true;
  record.turns_used = 1;
  record.code = {1, 2, 3, 4};
  record.guesses = {Guess{1, 2, 3, 4}};
  std::string line = format_record(record);
  std::ofstream(terminal.data_home() + "/kolorwright/rounds", std::ios::binary) << format_header() << line;
  terminal.start_program({"--stats"});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.output().find("played"), std::string::npos) << terminal.output();
  EXPECT_NE(terminal.error_output().find("1 damaged line was skipped"), std::string::npos) << terminal.error_output();
  EXPECT_TRUE(no_controls(terminal.output()));
  EXPECT_TRUE(no_controls(terminal.error_output()));
}

// A data folder named with escapes, in the message that the rounds were not
// recorded.
TEST(OutsideText, TheDataFolderIsNamedVisibly) {
  PtyTerminal terminal;
  const std::string folder = terminal.data_home() + "/" + hostile;
  // A file where the game's folder must go: nothing can be recorded.
  std::ofstream(folder) << "not a folder";
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", folder}};
  terminal.start_program({"-g", "1"}, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("wwww");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_NE(terminal.error_output().find("was not recorded: "), std::string::npos) << terminal.error_output();
  EXPECT_NE(terminal.error_output().find("\\e]0;PWNED"), std::string::npos) << terminal.error_output();
  EXPECT_TRUE(no_controls(terminal.error_output()));
}

}  // namespace
