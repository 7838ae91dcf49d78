#include <ostream>
#include <string>
#include <vector>

#include <getopt.h>
#include <gtest/gtest.h>

#include "options.h"

namespace {

struct Parsed {
  int code_length;
  int guesses;
};

Parsed parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kolorwright");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  optind = 0;  // a fresh scan for every call in this one process
  Parsed parsed{4, 10};
  parse_command_line(static_cast<int>(arguments.size()), argv.data(), parsed.code_length,
                     parsed.guesses);
  return parsed;
}

struct OptionCase {
  std::vector<std::string> arguments;
  int code_length;
  int guesses;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.arguments);
}

class Clamping : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Clamping, ReadsAndClamps) {
  const OptionCase& c = GetParam();
  const Parsed parsed = parse(c.arguments);
  EXPECT_EQ(parsed.code_length, c.code_length);
  EXPECT_EQ(parsed.guesses, c.guesses);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Clamping,
    ::testing::Values(
        OptionCase{{}, 4, 10}, OptionCase{{"-c", "5", "-g", "12"}, 5, 12},
        OptionCase{{"-c5", "-g12"}, 5, 12}, OptionCase{{"-c", "9"}, 6, 10},
        OptionCase{{"-c", "3"}, 4, 10}, OptionCase{{"-c", "0"}, 4, 10},
        OptionCase{{"-c", "-2"}, 4, 10}, OptionCase{{"-c", "abc"}, 4, 10},
        OptionCase{{"-c", "5xyz"}, 5, 10}, OptionCase{{"-c", "  6"}, 6, 10},
        OptionCase{{"-c", "+5"}, 5, 10}, OptionCase{{"-g", "20"}, 4, 15},
        OptionCase{{"-g", "15"}, 4, 15}, OptionCase{{"-g", "1"}, 4, 1},
        OptionCase{{"-g", "0"}, 4, 10}, OptionCase{{"-g", "-3"}, 4, 10},
        OptionCase{{"-g", "none"}, 4, 10}, OptionCase{{"-c", "4", "-c", "6"}, 6, 10},
        OptionCase{{"-c", "5", "extra"}, 5, 10},
        // Beyond the range of int: a huge value is cut to the maximum, a
        // hugely negative one falls back to the default.
        OptionCase{{"-c", "99999999999999999999", "-g", "4294967301"}, 6, 15},
        OptionCase{{"-c", "-99999999999999999999", "-g", "-4294967295"}, 4, 10},
        OptionCase{{"-g", "2147483648"}, 4, 15}, OptionCase{{"-g", "-2147483649"}, 4, 10}));

TEST(ReadOptionValue, SaturatesAtTheLimitsOfInt) {
  EXPECT_EQ(read_option_value("2147483647"), 2147483647);
  EXPECT_EQ(read_option_value("2147483648"), 2147483647);
  EXPECT_EQ(read_option_value("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(read_option_value("-2147483649"), -2147483647 - 1);
  EXPECT_EQ(read_option_value("12abc"), 12);
  EXPECT_EQ(read_option_value(""), 0);
}

const char* const usage = "usage: kolorwright \\[-c code_length\\] \\[-g guesses\\]\n";

TEST(ParseCommandLineDeathTest, HelpAloneAndAfterGoodOptions) {
  EXPECT_EXIT(parse({"-h"}), ::testing::ExitedWithCode(1), std::string("^") + usage + "$");
  EXPECT_EXIT(parse({"-c", "5", "-g", "3", "-h"}), ::testing::ExitedWithCode(1),
              std::string("^") + usage + "$");
}

TEST(ParseCommandLineDeathTest, UnknownLetterGetsTheDiagnosticThenUsage) {
  EXPECT_EXIT(parse({"-x"}), ::testing::ExitedWithCode(1),
              std::string("invalid option -- 'x'\n") + usage + "$");
}

TEST(ParseCommandLineDeathTest, MissingValueGetsTheDiagnosticThenUsage) {
  EXPECT_EXIT(parse({"-g", "5", "-c"}), ::testing::ExitedWithCode(1),
              std::string("requires an argument -- 'c'\n") + usage + "$");
}

}  // namespace
