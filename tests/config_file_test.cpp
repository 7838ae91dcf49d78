/*
 * Checks how the text of a settings file becomes command line options or a message about what is
 * wrong with it. Table rows go through parse_config alone, with no file on disk; read_config is
 * tried on temporary files, for the size cap and for a path that cannot be opened. The options
 * then meet the command line: chosen_by turns a parsed file into a CommandLine, and
 * parse_command_line takes that as the state to start from. wants_no_config is checked by itself
 * on argument lists.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "config_file.h"

namespace {

struct ConfigCase {
  std::string name;
  std::string text;
  std::vector<std::string> arguments;  // when it is good
  // Starts at the line number, because the test puts the path and a colon in front of it. Lines
  // count from 1 with blank ones included: "\n\nguesses = five\n" is reported at 3.
  std::string problem;                 // when it is not
};

// GoogleTest finds this by argument-dependent lookup and names the row in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

class ConfigLines : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigLines, BecomeOptionsOrOneProblem) {
  const ConfigCase& c = GetParam();
  const ConfigFile config = parse_config(c.text, "/home/p/.config/kolorwright/config");
  EXPECT_EQ(config.ok, c.problem.empty()) << config.problem;
  // Compared on bad rows too, where the list must be empty: "letters\nfrobnicate\n" has a good
  // first line, yet its --letters is not handed on.
  EXPECT_EQ(config.arguments, c.arguments);
  if (!c.problem.empty()) {
    EXPECT_EQ(config.problem, "/home/p/.config/kolorwright/config:" + c.problem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLines,
    ::testing::Values(
        ConfigCase{"empty", "", {}, ""},
        ConfigCase{"comments_blanks_and_spaces",
                   "# mine\n\n  letters\n\tguesses = 5   # five\ncolor=never\ntheme = light\nconfirm\ncopy\nhard\n"
                   "code-length = 6",
                   {"--letters", "--guesses=5", "--color=never", "--theme=light", "--confirm", "--copy", "--hard",
                    "--code-length=6"},
                   ""},
        ConfigCase{"the_variant", "colors = 8\nno-repeats\nblanks\n", {"--colors=8", "--no-repeats", "--blanks"}, ""},
        ConfigCase{"crlf_line_ends", "color = never\r\nletters\r\n", {"--color=never", "--letters"}, ""},
        ConfigCase{"unknown_name", "letters\nfrobnicate\n", {}, "2: 'frobnicate' is not a setting"},
        ConfigCase{"an_option_for_one_run_only", "stats\n", {}, "1: 'stats' is not a setting"},
        // A switch set to yes or no: no is its negation.
        ConfigCase{"switches_set_to_yes_or_no", "letters = yes\nmouse = no\nno-repeats = no\n",
                   {"--letters", "--no-mouse", "--repeats"}, ""},
        ConfigCase{"a_switch_with_a_value", "letters = maybe\n", {}, "1: letters takes no value but yes or no, not 'maybe'"},
        ConfigCase{"a_value_missing", "guesses\n", {}, "1: guesses needs a value"},
        ConfigCase{"a_value_empty", "color =\n", {}, "1: color needs a value"},
        ConfigCase{"not_a_number", "\n\nguesses = five\n", {}, "3: guesses takes a number, not 'five'"},
        ConfigCase{"a_bad_word", "color = blue\n", {}, "1: --color takes never, auto or always, not 'blue'"},
        ConfigCase{"a_bad_theme", "theme = sepia\n", {}, "1: --theme takes dark, light, auto or colorblind, not 'sepia'"},
        ConfigCase{"controls_are_shown", "\x1b[31mred\n", {},
                   "1: '\\e[31mred' cannot be read: a line is a name, or name = value"},
        ConfigCase{"a_value_with_controls", "theme = \x1b]0;x\a\n", {},
                   "1: --theme takes dark, light, auto or colorblind, not '\\e]0;x\\x07'"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

// A line of any length is shown by its start only: a file that is no
// settings file (a binary one, a log) names what it holds in one line.
TEST(ConfigFile, WhatIsShownOfALineIsShort) {
  // What 35 bytes of 0x01 look like once escaped, four characters each. With the five bytes before
  // them, 0x7f, E, L, F and 0x02, they make the 40 bytes of a line that are shown, counted before
  // escaping.
  std::string shown_bytes;
  for (int i = 0; i < 35; ++i) {
    shown_bytes += "\\x01";
  }
  // "\x7f" stands apart from "ELF" because E is a hex digit and would be read as part of the
  // escape. In the row with \xc3\xa9 the two-byte character would fill bytes 40 and 41, so the cut
  // falls after 39 letters.
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {"\x7f" "ELF\x02" + std::string(3000000, '\x01') + "\n",
       "1: '\\x7fELF\\x02" + shown_bytes + "...' cannot be read: a line is a name, or name = value"},
      {std::string(1000000, 'a'), "1: '" + std::string(40, 'a') + "...' is not a setting"},
      {"letters = " + std::string(100000, 'y'),
       "1: letters takes no value but yes or no, not '" + std::string(40, 'y') + "...'"},
      {"guesses = " + std::string(100000, '7'), "1: guesses takes a number, not '" + std::string(40, '7') + "...'"},
      {"theme = " + std::string(100000, 'd'), "1: theme takes no such value: '" + std::string(40, 'd') + "...'"},
      // Never cut inside a character.
      {std::string(39, 'a') + "\xc3\xa9" + std::string(100, 'a') + "\n",
       "1: '" + std::string(39, 'a') + "...' cannot be read: a line is a name, or name = value"},
      // What fits is shown whole.
      {std::string(40, 'a') + "\n", "1: '" + std::string(40, 'a') + "' is not a setting"},
  };
  for (const auto& c : cases) {
    const std::string problem = parse_config(c.text, "config").problem;
    EXPECT_EQ(problem, "config:" + c.problem);
    // The longest message, for the binary line, comes to 216 characters: 151 for the 40 bytes
    // shown and 65 for the words around them.
    EXPECT_LT(problem.size(), 250u);
  }
}

// A settings file holds a few lines: a big one is refused before it is
// read whole.
TEST(ConfigFile, ABigFileIsRefusedUnread) {
  char name[] = "/tmp/kolorwright-config-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  const std::string line = "letters\n";
  std::string text;
  // Stops just past the cap: 8192 lines of 8 bytes are exactly 65536, which still passes the
  // condition, so one more is added and the file has 65544 bytes.
  while (text.size() <= 64 * 1024) {
    text += line;
  }
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  const ConfigFile big = read_config(name);
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.problem, std::string(name) + ": a settings file holds a few lines, and this one is over 64 kB");
  // At the cap it is read as any other.
  ASSERT_EQ(truncate(name, static_cast<off_t>(64 * 1024)), 0);
  // 65536 is a multiple of 8, so the cut leaves 8192 whole lines and no half word that would be
  // refused as an unknown setting.
  const ConfigFile fits = read_config(name);
  unlink(name);
  EXPECT_TRUE(fits.ok) << fits.problem;
}

// Every switch the file may hold can be taken back for one run.
TEST(ConfigFile, TheCommandLineTakesBackEverySwitchOfTheFile) {
  const ConfigFile config = parse_config("hard\nletters\nconfirm\ncopy\nblanks\nno-repeats\n", "config");
  ASSERT_TRUE(config.ok) << config.problem;
  const CommandLine chosen = chosen_by(config);
  // Without this the checks below would pass even if the file had switched nothing on.
  ASSERT_TRUE(chosen.settings.hard && chosen.look.letters && chosen.preferences.confirm && chosen.copy &&
              chosen.settings.variant.blanks && chosen.settings.variant.no_repeats);
  std::vector<std::string> arguments = {"kolorwright", "--no-hard", "--no-letters", "--no-confirm",
                                        "--no-copy",   "--no-blanks", "--repeats"};
  // Holds pointers into the strings of arguments, so that vector must not grow or change until the
  // parser is done. The null at the end is not in the count passed.
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  const CommandLine taken_back = parse_command_line(static_cast<int>(arguments.size()), argv.data(), chosen);
  EXPECT_EQ(taken_back.outcome, CommandLine::Outcome::play);
  EXPECT_FALSE(taken_back.settings.hard);
  EXPECT_FALSE(taken_back.look.letters);
  EXPECT_FALSE(taken_back.preferences.confirm);
  EXPECT_FALSE(taken_back.copy);
  EXPECT_FALSE(taken_back.settings.variant.blanks);
  EXPECT_FALSE(taken_back.settings.variant.no_repeats);
}

// A settings folder that is a file holds no settings: nothing to refuse.
TEST(ConfigFile, AFolderThatIsAFileMeansNoSettings) {
  char name[] = "/tmp/kolorwright-config-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  // Opening a path below a plain file fails with ENOTDIR, not with the ENOENT of a missing file,
  // and this too has to count as no settings.
  const ConfigFile config = read_config(std::string(name) + "/config");
  unlink(name);
  EXPECT_TRUE(config.ok) << config.problem;
  EXPECT_TRUE(config.arguments.empty());
}

TEST(ConfigFile, ThePathIsShownVisibly) {
  const ConfigFile config = parse_config("nope\n", "/tmp/\x1b[2J/config");
  EXPECT_EQ(config.problem, "/tmp/\\e[2J/config:1: 'nope' is not a setting");
}

TEST(ConfigFile, NoConfigInAnyUnambiguousAbbreviationBeforeTheEnd) {
  const auto wants = [](std::vector<std::string> arguments) {
    // The list is the lambda's own copy. The program name goes in before the pointers are taken,
    // since inserting moves the strings.
    arguments.insert(arguments.begin(), "kolorwright");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return wants_no_config(static_cast<int>(arguments.size()), argv.data());
  };
  EXPECT_TRUE(wants({"--no-config"}));
  EXPECT_TRUE(wants({"-g", "3", "--no-config"}));
  // Ambiguous, as getopt finds it: --no-confirm and --no-copy start so too.
  EXPECT_FALSE(wants({"--no-c"}));
  EXPECT_FALSE(wants({"--letters"}));
  // After -- the rest are operands, so the same word is no option there.
  EXPECT_FALSE(wants({"--", "--no-config"}));
  EXPECT_FALSE(wants({"--no-configs"}));
}

}  // namespace
