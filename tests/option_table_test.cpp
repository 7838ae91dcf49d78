/*
 * Holds the option table to the other places that describe the same options: the command line
 * parser, the words offered for completion, the manual page and the settings file. Every test
 * walks option_table(), so a new row is tested without a new case here. A number option with
 * completions is the exception: it also needs a range in the first test and a branch in
 * number_set.
 */
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_file.h"
#include "option_table.h"
#include "options.h"

namespace {

// Any run of white space parts two words, and empty text gives none. The text must not be null.
std::vector<std::string> words_of(const char* text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) {
    words.push_back(word);
  }
  return words;
}

// The pointers are taken after the program name goes in, since the insertion moves the strings.
// The closing null is not part of the argument count, as with main.
CommandLine command_line_of(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kolorwright");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

// The number a number option set, where the settings keep it.
int number_set(const CommandLine& line, OptionInfo::Id id) {
  return id == OptionInfo::code_length ? line.settings.code_length
         : id == OptionInfo::guesses   ? line.settings.max_guesses
                                       : line.settings.variant.colours;
}

// Every word the completion offers for a value is one the option takes as
// it stands, a number within its range and not cut to it; and the ranges
// are those the README gives.
TEST(OptionTable, EveryValueTheCompletionOffersIsTakenAsItStands) {
  const std::map<OptionInfo::Id, std::string> ranges = {{OptionInfo::code_length, "4 5 6"},
                                                        {OptionInfo::guesses, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
                                                        {OptionInfo::colours, "2 3 4 5 6 7 8"}};
  for (const OptionInfo& option : option_table()) {
    if (option.completions == nullptr || option.name == nullptr) {
      continue;
    }
    for (const std::string& word : words_of(option.completions)) {
      const CommandLine line = command_line_of({std::string("--") + option.name + "=" + word});
      EXPECT_EQ(line.outcome, CommandLine::Outcome::play) << option.name << "=" << word;
      EXPECT_EQ(line.message, "") << option.name << "=" << word;
      if (option.kind == OptionInfo::Kind::number) {
        // An outcome of play does not prove the word was in range, as a number above it is cut
        // rather than refused: a code length of 9 would play with 6.
        EXPECT_EQ(number_set(line, option.id), std::stoi(word)) << option.name << "=" << word;
      }
    }
    if (option.kind == OptionInfo::Kind::number) {
      // Stops the test here, as at() would throw for an option without a range.
      ASSERT_EQ(ranges.count(option.id), 1U) << option.name;
      EXPECT_EQ(words_of(option.completions), words_of(ranges.at(option.id).c_str())) << option.name;
    }
  }
}

// And every word an option takes is offered: the words its refusal of
// another names are those of the completion.
TEST(OptionTable, TheCompletionOffersEveryWordAnOptionTakes) {
  for (const OptionInfo& option : option_table()) {
    if (option.kind != OptionInfo::Kind::word || option.completions == nullptr || *option.completions == '\0') {
      continue;
    }
    const std::string name = std::string("--") + option.name;
    const CommandLine line = command_line_of({name + "=none-such"});
    const std::string takes = name + " takes ";
    ASSERT_EQ(line.message.rfind(takes, 0), 0U) << line.message;
    // A refusal such as --color takes never, auto or always, not 'none-such' leaves "never, auto
    // or always", which the loop below turns into "never auto always".
    std::string listed = line.message.substr(takes.size(), line.message.find(", not '") - takes.size());
    for (const std::string separator : {", ", " or "}) {
      for (std::size_t at = listed.find(separator); at != std::string::npos; at = listed.find(separator)) {
        listed.replace(at, separator.size(), " ");
      }
    }
    const std::vector<std::string> offered = words_of(option.completions);
    const std::vector<std::string> taken = words_of(listed.c_str());
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()), std::set<std::string>(offered.begin(), offered.end()))
        << line.message;
  }
}

TEST(OptionTable, TheManualPageNamesEveryOption) {
  std::ifstream file(KOLORWRIGHT_SOURCE_DIR "/doc/kolorwright.6");
  std::stringstream text;
  text << file.rdbuf();
  for (const OptionInfo& option : option_table()) {
    // The page is searched as roff source, where each hyphen is written with a backslash: no-hard
    // becomes \-\-no\-hard.
    std::string roff = option.name == nullptr ? std::string("\\-") + option.letter : "\\-\\-";
    for (const char* c = option.name; c != nullptr && *c != '\0'; ++c) {
      roff += *c == '-' ? std::string("\\-") : std::string(1, *c);
    }
    EXPECT_NE(text.str().find(roff), std::string::npos) << roff;
  }
}

// The settings file takes exactly the options the table marks, and each
// switch it takes can be taken back on the command line.
TEST(OptionTable, TheSettingsFileTakesThePlayOptionsAndEachSwitchHasItsNegation) {
  // All names are gathered first, since a negation may stand later in the table.
  std::set<std::string> names;
  for (const OptionInfo& option : option_table()) {
    if (option.name != nullptr) {
      names.insert(option.name);
    }
  }
  for (const OptionInfo& option : option_table()) {
    if (option.name == nullptr) {
      continue;
    }
    // 5 lies in each of the number ranges above, so the value itself gives no ground to refuse a
    // number option.
    const std::string line = std::string(option.name) + (option.value != nullptr ? " = 5" : "");
    const ConfigFile config = parse_config(line + "\n", "config");
    // A word option may refuse 5 and still belong in the file: a problem that says what it takes
    // shows the name was known.
    const bool word_refused = option.kind == OptionInfo::Kind::word && !config.ok &&
                              config.problem.find("takes") != std::string::npos;
    EXPECT_EQ(config.ok || word_refused, option.in_settings) << line << ": " << config.problem;
    if (option.in_settings && option.kind == OptionInfo::Kind::switch_option) {
      const std::string name = option.name;
      // The pairing runs both ways: hard needs no-hard, and no-repeats needs repeats.
      const std::string negation = name.rfind("no-", 0) == 0 ? name.substr(3) : "no-" + name;
      EXPECT_EQ(names.count(negation), 1U) << name;
    }
  }
}

}  // namespace
