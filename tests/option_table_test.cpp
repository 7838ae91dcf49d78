#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_file.h"
#include "option_table.h"

namespace {

// What the completion script offers for the words, as bash does on Tab.
std::set<std::string> completion_of(const std::string& words) {
  const std::string command = "bash -c 'source " KOLORWRIGHT_SOURCE_DIR "/scripts/completion.bash; COMP_WORDS=(kolorwright " +
                              words + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kolorwright; echo \"${COMPREPLY[*]}\"'";
  std::FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    out += buffer;
  }
  if (pipe != nullptr) {
    pclose(pipe);
  }
  std::set<std::string> offered;
  std::istringstream stream(out);
  for (std::string word; stream >> word;) {
    offered.insert(word);
  }
  return offered;
}

std::set<std::string> words_of(const char* text) {
  std::set<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) {
    words.insert(word);
  }
  return words;
}

TEST(OptionTable, TheCompletionOffersEveryLongOptionAndTheWordsOfItsValue) {
  std::set<std::string> names;
  for (const OptionInfo& option : option_table()) {
    if (option.name == nullptr) {
      continue;
    }
    const std::string name = std::string("--") + option.name;
    // A value that may be left out is not waited for.
    names.insert(name + (option.value != nullptr && option.kind != OptionInfo::Kind::optional_word ? "=" : ""));
    if (option.completions != nullptr) {
      EXPECT_EQ(completion_of(name + " ="), words_of(option.completions)) << name;
      if (option.letter != 0) {
        EXPECT_EQ(completion_of(std::string("-") + option.letter + " \"\""), words_of(option.completions)) << name;
      }
    }
  }
  EXPECT_EQ(completion_of("--"), names);
}

TEST(OptionTable, TheManualPageNamesEveryOption) {
  std::ifstream file(KOLORWRIGHT_SOURCE_DIR "/doc/kolorwright.6");
  std::stringstream text;
  text << file.rdbuf();
  for (const OptionInfo& option : option_table()) {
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
    const std::string line = std::string(option.name) + (option.value != nullptr ? " = 5" : "");
    const ConfigFile config = parse_config(line + "\n", "config");
    const bool word_refused = option.kind == OptionInfo::Kind::word && !config.ok &&
                              config.problem.find("takes") != std::string::npos;
    EXPECT_EQ(config.ok || word_refused, option.in_settings) << line << ": " << config.problem;
    if (option.in_settings && option.kind == OptionInfo::Kind::switch_option) {
      const std::string name = option.name;
      const std::string negation = name.rfind("no-", 0) == 0 ? name.substr(3) : "no-" + name;
      EXPECT_EQ(names.count(negation), 1U) << name;
    }
  }
}

}  // namespace
