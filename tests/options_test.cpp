/*
 * Tests how a command line becomes settings, an outcome and a message. The helpers put the program
 * name before the words, build a null-terminated argv and call parse_command_line: parse expects
 * play and keeps three numbers, outcome_of keeps the outcome and the diagnostic, and parsed hands
 * back the whole result. Tables of cases drive the Clamping and UsageErrors suites. The scan
 * position of getopt is shared by the whole process, so optind is reset before each call of the
 * parser.
 */
#include <optional>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include <getopt.h>
#include <gtest/gtest.h>

#include "options.h"

namespace {

struct Parsed {
  int code_length;
  int guesses;
  int colours;
};

// An outcome other than play fails the running test but does not stop it, so the numbers are still
// compared.
Parsed parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kolorwright");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  // glibc takes 0, unlike 1, as the order to start anew, dropping even a half-read cluster such as
  // -qx.
  optind = 0;  // a fresh scan for every call in this one process
  const CommandLine command_line = parse_command_line(static_cast<int>(arguments.size()), argv.data());
  EXPECT_EQ(command_line.outcome, CommandLine::Outcome::play);
  return Parsed{command_line.settings.code_length, command_line.settings.max_guesses,
                command_line.settings.variant.colours};
}

// The outcome, and the diagnostic as the entry point prints it: nothing may
// reach standard error meanwhile.
std::pair<CommandLine::Outcome, std::string> outcome_of(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kolorwright");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  optind = 0;
  ::testing::internal::CaptureStderr();
  // The capture works on the descriptor, so anything getopt itself might print is caught too. Only
  // one capture may run at a time, and reading it in the next step ends it.
  const CommandLine command_line = parse_command_line(static_cast<int>(arguments.size()), argv.data());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // An empty message stays empty instead of becoming a bare program name, which is how the -h rows
  // can expect no diagnostic at all.
  return {command_line.outcome, command_line.message.empty() ? "" : "kolorwright: " + command_line.message + "\n"};
}

// The length and guesses are spelled out in each row, while the colours may be left out and then
// mean the default.
struct OptionCase {
  std::vector<std::string> arguments;
  int code_length;
  int guesses;
  int colours = Variant::default_colours;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.arguments);
}

class Clamping : public ::testing::TestWithParam<OptionCase> {};

// All three numbers are compared in each row, so a row for one option also proves that the others
// keep their defaults.
TEST_P(Clamping, ReadsAndClamps) {
  const OptionCase& c = GetParam();
  const Parsed parsed = parse(c.arguments);
  EXPECT_EQ(parsed.code_length, c.code_length);
  EXPECT_EQ(parsed.guesses, c.guesses);
  EXPECT_EQ(parsed.colours, c.colours);
}

// Too large is cut to the maximum, while too small falls back to the default, not to the minimum:
// -g 20 gives 15, but -g 0 gives 10 and not 1. For the length the two agree at 4, so only guesses
// and colours tell them apart. Some huge values would look valid if cut to 32 bits: 4294967301 is
// 2^32 + 5 and would read as 5, and -4294967295 would read as 1, yet the rows want 15 and 10.
INSTANTIATE_TEST_SUITE_P(
    Table, Clamping,
    ::testing::Values(
        OptionCase{{}, 4, 10}, OptionCase{{"-c", "5", "-g", "12"}, 5, 12},
        OptionCase{{"-c5", "-g12"}, 5, 12}, OptionCase{{"-c", "9"}, 6, 10},
        OptionCase{{"-c", "3"}, 4, 10}, OptionCase{{"-c", "0"}, 4, 10},
        OptionCase{{"-c", "-2"}, 4, 10}, OptionCase{{"-c", "  6"}, 6, 10},
        OptionCase{{"-c", "+5"}, 5, 10}, OptionCase{{"-g", "20"}, 4, 15},
        // What is no number reads as its leading digits, or as none, and
        // falls back to the default; a value left out takes the next word.
        OptionCase{{"-c", "abc"}, 4, 10}, OptionCase{{"-c", "5x"}, 5, 10}, OptionCase{{"-c5xyz"}, 5, 10},
        OptionCase{{"-g", "none"}, 4, 10}, OptionCase{{"--guesses", "ten", "-c", "6"}, 6, 10},
        OptionCase{{"-c", "--plain"}, 4, 10},
        // A word that is no option has no effect.
        OptionCase{{"-c", "5", "extra"}, 5, 10}, OptionCase{{"bogus", "-g", "3"}, 4, 3},
        OptionCase{{"--", "-c", "6"}, 4, 10},
        OptionCase{{"-g", "15"}, 4, 15}, OptionCase{{"-g", "1"}, 4, 1},
        OptionCase{{"-g", "0"}, 4, 10}, OptionCase{{"-g", "-3"}, 4, 10},
        OptionCase{{"-c", "4", "-c", "6"}, 6, 10},
        OptionCase{{"--code-length=5", "--guesses", "12"}, 5, 12},
        OptionCase{{"--code-length", "9", "--guesses=0"}, 6, 10},
        // Beyond the range of int: a huge value is cut to the maximum, a
        // hugely negative one falls back to the default.
        OptionCase{{"-c", "99999999999999999999", "-g", "4294967301"}, 6, 15},
        OptionCase{{"-c", "-99999999999999999999", "-g", "-4294967295"}, 4, 10},
        OptionCase{{"-g", "2147483648"}, 4, 15}, OptionCase{{"-g", "-2147483649"}, 4, 10},
        // The colours by the same rule.
        OptionCase{{"--colors=8"}, 4, 10, 8}, OptionCase{{"--colors", "2"}, 4, 10, 2},
        OptionCase{{"--colors=9"}, 4, 10, 8}, OptionCase{{"--colors=99999999999"}, 4, 10, 8},
        OptionCase{{"--colors=1"}, 4, 10, 6}, OptionCase{{"--colors=-3"}, 4, 10, 6},
        // Where the options stand makes no difference.
        OptionCase{{"--colors=7", "-g", "3", "-c", "5"}, 5, 3, 7}, OptionCase{{"-c", "5", "--colors=7", "-g3"}, 5, 3, 7}));

// Each limit is followed by the number one beyond it, and both give the same result, so a caller
// cannot tell a cut value from the limit itself.
TEST(ReadOptionValue, SaturatesAtTheLimitsOfInt) {
  EXPECT_EQ(read_option_value("2147483647"), 2147483647);
  EXPECT_EQ(read_option_value("2147483648"), 2147483647);
  EXPECT_EQ(read_option_value("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(read_option_value("-2147483649"), -2147483647 - 1);
}

// A number is digits, after a sign at most: nothing before or after them.
TEST(ReadOptionValue, AnythingButANumberIsNone) {
  // Stricter than -c and -g are on the command line: 12abc is none here, while -c 5x still reads
  // as 5 in the table above.
  for (const char* text : {"12abc", "", "abc", "-", "+", "5 ", "0x10", "1e3", "--plain", "4.5"}) {
    EXPECT_EQ(read_option_value(text), std::nullopt) << text;
  }
  EXPECT_EQ(read_option_value("+5"), 5);
  EXPECT_EQ(read_option_value("007"), 7);
}

// The diagnostic is the full text outcome_of returns, with program name and newline, or empty for
// -h.
struct UsageCase {
  std::vector<std::string> arguments;
  std::string diagnostic;
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.arguments); }

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// The usage line itself is the entry point's to print.
TEST_P(UsageErrors, ReportedToTheCallerAfterGetoptsDiagnostic) {
  const auto [outcome, diagnostic] = outcome_of(GetParam().arguments);
  EXPECT_EQ(outcome, CommandLine::Outcome::usage_error);
  EXPECT_EQ(diagnostic, GetParam().diagnostic);
}

// --color is an exact name and so wants its argument, though --colors starts the same way, while
// --co fits several names and is ambiguous. Control characters come back as visible text: byte 1b
// as \e, 07 as \x07. One literal is split after \x1b because a hex escape takes in every hex digit
// that follows. The check on repeats needs the final numbers: --colors=3 comes before --no-repeats
// and is still measured against the default of 4 pegs.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrors,
    ::testing::Values(UsageCase{{"-h"}, ""}, UsageCase{{"-c", "5", "-g", "3", "-h"}, ""},
                      UsageCase{{"-x"}, "kolorwright: invalid option -- 'x'\n"},
                      UsageCase{{"-g", "5", "-c"}, "kolorwright: option requires an argument -- 'c'\n"},
                      UsageCase{{"--no-such-option"}, "kolorwright: unrecognized option '--no-such-option'\n"},
                      UsageCase{{"--color"}, "kolorwright: option '--color' requires an argument\n"},
                      UsageCase{{"--help=now"}, "kolorwright: option '--help' doesn't allow an argument\n"},
                      UsageCase{{"--co", "4"}, "kolorwright: option '--co' is ambiguous\n"},
                      UsageCase{{"--letters", "-qx"}, "kolorwright: invalid option -- 'q'\n"},
                      UsageCase{{"--color=blue"}, "kolorwright: --color takes never, auto or always, not 'blue'\n"},
                      // Outside text is shown, never obeyed.
                      UsageCase{{"--\x1b[31mfoo"}, "kolorwright: unrecognized option '--\\e[31mfoo'\n"},
                      UsageCase{{"-\x1b"}, "kolorwright: invalid option -- '\\e'\n"},
                      UsageCase{{"--color=\x1b[31mred"},
                                "kolorwright: --color takes never, auto or always, not '\\e[31mred'\n"},
                      UsageCase{{"--game=4-10-\x1b]0;PWNED\a\x1b[2J"},
                                "kolorwright: '4-10-\\e]0;PWNED\\x07\\e[2J' is not a game ID: it must end in 8 "
                                "characters\n"},
                      UsageCase{{"--game=4-10-00\x1b" "0001C"},
                                "kolorwright: '4-10-00\\e0001C' is not a game ID: '\\e' is not a character of game "
                                "IDs\n"},
                      // A code without repeats needs a colour a peg.
                      UsageCase{{"--no-repeats", "-c", "6", "--colors=5"},
                                "kolorwright: a code of 6 pegs without repeats needs 6 colors or more, not 5\n"},
                      UsageCase{{"--colors=3", "--no-repeats"},
                                "kolorwright: a code of 4 pegs without repeats needs 4 colors or more, not 3\n"},
                      UsageCase{{"--game=4-10-9-0000001R"},
                                "kolorwright: '4-10-9-0000001R' is not a game ID: its colors must be 2 to 8, then N "
                                "for no repeats and B for blanks, as in 4-10-8NB-0000001R\n"},
                      UsageCase{{"--game=\xc2"}, "kolorwright: '\\xc2' is not a game ID: a game ID reads like "
                                                  "4-10-0000001R\n"},
                      // A value of the variants or the match that is not a number, named as it was typed.
                      UsageCase{{"--colors=seven"}, "kolorwright: --colors takes a number, not 'seven'\n"},
                      UsageCase{{"--colors=7x\x1b[2J"}, "kolorwright: --colors takes a number, not '7x\\e[2J'\n"},
                      UsageCase{{"--versus=4x"}, "kolorwright: --versus takes a number, not '4x'\n"},
                      // A value left out takes the next option for it.
                      UsageCase{{"--theme", "--plain"},
                                "kolorwright: --theme takes dark, light, auto or colorblind, not '--plain'\n"}));

// The ID names the variant; the options may only agree with it.
TEST(ParseCommandLine, AGameIdCarriesItsVariant) {
  // Length 5 and 8 colours differ from the defaults of 4 and 6, so the ID has to supply them. The
  // 10 guesses equal the default and prove nothing by themselves.
  const std::string id = format_game_id(GameId(5, 10, 77, Variant{8, true, true}));
  const auto [outcome, diagnostic] = outcome_of({"--game=" + id, "--colors=7"});
  EXPECT_EQ(outcome, CommandLine::Outcome::usage_error);
  EXPECT_EQ(diagnostic, "kolorwright: game " + id + " is played with 8 colors, no repeats, blanks, not 7 colors, "
                        "repeats allowed\n");
  // Options that repeat what the ID says are accepted. The argv is built by hand because the test
  // reads the settings, which outcome_of does not return.
  std::vector<std::string> arguments = {"kolorwright", "--game=" + id, "--blanks", "--no-repeats", "--colors=8"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  optind = 0;
  const CommandLine command_line = parse_command_line(static_cast<int>(arguments.size()), argv.data());
  EXPECT_EQ(command_line.outcome, CommandLine::Outcome::play);
  EXPECT_EQ(command_line.settings.variant, (Variant{8, true, true}));
  EXPECT_EQ(command_line.settings.code_length, 5);
}

TEST(ParseCommandLine, LongOptionsForTheLook) {
  std::vector<std::string> arguments = {"kolorwright", "--letters", "--color=never"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  optind = 0;
  // The 3 counts the words above, program name included, and must change with them.
  const CommandLine command_line = parse_command_line(3, argv.data());
  EXPECT_EQ(command_line.outcome, CommandLine::Outcome::play);
  EXPECT_TRUE(command_line.look.letters);
  EXPECT_EQ(command_line.look.colour, ColourChoice::never);
}

// For tests that need the whole result: unlike parse, it expects no particular outcome.
CommandLine parsed(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kolorwright");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  optind = 0;
  return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

// The help shows the keys of the variant asked for, before or after it.
TEST(ParseCommandLine, TheHelpIsOfTheVariantWhereverItIsAskedFor) {
  // A Variant lists the colours, then no repeats, then blanks, so --blanks alone gives 6, false,
  // true. --colors=99 is cut to 8 here as in play.
  const std::string id = format_game_id(GameId(5, 10, 77, Variant{8, false, true}));
  const struct {
    std::vector<std::string> arguments;
    Variant variant;
  } cases[] = {
      {{"--help", "--blanks"}, Variant{6, false, true}},
      {{"--blanks", "--help"}, Variant{6, false, true}},
      {{"--help", "--colors=8", "--no-repeats"}, Variant{8, true, false}},
      {{"--help", "--colors=99"}, Variant{8, false, false}},
      {{"--help", "--game=" + id}, Variant{8, false, true}},
  };
  for (const auto& c : cases) {
    const CommandLine command_line = parsed(c.arguments);
    // The second word labels a failure, so each case needs at least two.
    EXPECT_EQ(command_line.outcome, CommandLine::Outcome::help) << c.arguments[1];
    EXPECT_EQ(command_line.settings.variant, c.variant) << c.arguments[1];
  }
  // What is wrong stays wrong, on either side of it.
  EXPECT_EQ(parsed({"--help", "--colors=seven"}).outcome, CommandLine::Outcome::usage_error);
  // The parser has to read on after --help or --version, since an error further along still wins.
  EXPECT_EQ(parsed({"--colors=seven", "--help"}).outcome, CommandLine::Outcome::usage_error);
  EXPECT_EQ(parsed({"--version", "-x"}).outcome, CommandLine::Outcome::usage_error);
  EXPECT_EQ(parsed({"--letters", "--version"}).outcome, CommandLine::Outcome::version);
}

// --hard and --no-hard are told apart, the later one standing.
TEST(ParseCommandLine, HardAndNotHardAreEachTheirOwnChoice) {
  // Both flags false means that nothing was chosen, which settings.hard alone could not tell from
  // --no-hard. The later option also leaves the flag of the earlier one false: --hard --no-hard
  // ends as false, true.
  const struct {
    std::vector<std::string> arguments;
    bool hard_given;
    bool no_hard_given;
  } cases[] = {
      {{}, false, false},
      {{"--hard"}, true, false},
      {{"--no-hard"}, false, true},
      {{"--hard", "--no-hard"}, false, true},
      {{"--no-hard", "--hard"}, true, false},
  };
  for (const auto& c : cases) {
    const CommandLine command_line = parsed(c.arguments);
    EXPECT_EQ(command_line.hard_given, c.hard_given) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command_line.no_hard_given, c.no_hard_given) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command_line.settings.hard, c.hard_given) << ::testing::PrintToString(c.arguments);
  }
}

TEST(PrintUsage, WritesTheUsageLine) {
  ::testing::internal::CaptureStderr();
  // Compared here in full, as the usage rows above check only the diagnostic that goes before it.
  print_usage();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "usage: kolorwright [-c code_length] [-g guesses]\n");
}

}  // namespace
