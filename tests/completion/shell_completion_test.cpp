#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "option_table.h"

namespace {

// A shell, and how to ask it what Tab offers after "kolorwright ...".
struct Shell {
  std::string name;
  std::string command;  // followed by the lines, each quoted
};

void PrintTo(const Shell& shell, std::ostream* out) { *out << shell.name; }

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return result + "'";
}

// The words a shell offers for each line, told apart from the option they
// complete: a value offered as "--colors=2" counts as "2", and an option
// offered as "--colors=" (bash) or with a description (fish) as "--colors".
std::vector<std::set<std::string>> offered(const Shell& shell, const std::vector<std::string>& lines) {
  // A home of its own, which the shells may write to; and a time limit,
  // since a shell that never answers would hold the test.
  char folder[] = "/tmp/kolorwright-completion-XXXXXX";
  const std::string home = mkdtemp(folder);
  std::string command = "env HOME=" + home + " XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                        "/data timeout 60 " + shell.command;
  for (const std::string& line : lines) {
    command += " " + quoted(line);
  }
  std::FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::vector<std::set<std::string>> result(1);
  char buffer[1024];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string word = buffer;
    word = word.substr(0, word.find_first_of("\t\n"));
    if (word == "--") {
      result.emplace_back();
      continue;
    }
    if (!word.empty() && word.back() == '=') {
      word.pop_back();
    }
    const std::size_t equals = word.rfind('=');
    result.back().insert(equals == std::string::npos ? word : word.substr(equals + 1));
  }
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  EXPECT_EQ(status, 0) << command;
  std::filesystem::remove_all(home);
  result.pop_back();
  EXPECT_EQ(result.size(), lines.size()) << command;
  result.resize(lines.size());
  return result;
}

std::set<std::string> words_of(const std::string& text) {
  std::set<std::string> words;
  std::size_t start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    const std::size_t end = text.find(' ', start);
    words.insert(text.substr(start, end - start));
    start = end;
  }
  return words;
}

class Completion : public ::testing::TestWithParam<Shell> {};

// What Tab offers, fixed by hand: each shell must give the same.
TEST_P(Completion, OffersTheOptionsAndValuesThatFitWhatIsTyped) {
  struct Case {
    std::string line;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"--co", "--code-length --colors --color --confirm --copy"},
      {"--colors=", "2 3 4 5 6 7 8"},
      {"--colors=8", "8"},
      {"--no", "--no-repeats --no-blanks --no-hard --no-letters --no-confirm --no-mouse --no-copy --no-config"},
      {"--bl", "--blanks"},
      {"--color=a", "auto always"},
      {"--color ", "auto always never"},
      {"--theme=l", "light"},
      {"--theme=", "auto dark light colorblind"},
      {"-c ", "4 5 6"},
      {"-g 1", "1 10 11 12 13 14 15"},
      {"--code-length=5", "5"},
      {"--game=", ""},
      {"--letters --ha", "--hard"},
      // A value that may be left out is never the next word.
      {"--history --st", "--stats"},
      {"--versus=", ""},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) {
    lines.push_back(c.line);
  }
  const std::vector<std::set<std::string>> got = offered(GetParam(), lines);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(got[i], words_of(cases[i].expected)) << "kolorwright " << cases[i].line;
  }
}

// Every option of the table, and the words of every value, reach the shell.
TEST_P(Completion, OffersEveryLongOptionAndTheWordsOfItsValue) {
  std::vector<std::string> lines = {"--"};
  std::vector<std::set<std::string>> expected(1);
  for (const OptionInfo& option : option_table()) {
    if (option.name != nullptr) {
      expected[0].insert(std::string("--") + option.name);
    }
    if (option.completions == nullptr) {
      continue;
    }
    if (option.name != nullptr) {
      lines.push_back(std::string("--") + option.name + "=");
      expected.push_back(words_of(option.completions));
    }
    if (option.letter != 0) {
      lines.push_back(std::string("-") + option.letter + " ");
      expected.push_back(words_of(option.completions));
    }
  }
  const std::vector<std::set<std::string>> got = offered(GetParam(), lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(got[i], expected[i]) << "kolorwright " << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shells, Completion,
    ::testing::Values(
        Shell{"bash", "bash " KOLORWRIGHT_SOURCE_DIR "/tests/completion/bash_complete.sh " KOLORWRIGHT_COMPLETION_DIR
                      "/kolorwright"},
        Shell{"zsh", "zsh -f " KOLORWRIGHT_SOURCE_DIR "/tests/completion/zsh_complete.zsh " KOLORWRIGHT_COMPLETION_DIR},
        Shell{"fish", "fish --no-config -c 'source $argv[1]; for line in $argv[2..]; complete -C \"kolorwright $line\"; "
                      "printf \"%s\\n\" --; end' " KOLORWRIGHT_COMPLETION_DIR "/kolorwright.fish"}),
    [](const ::testing::TestParamInfo<Shell>& info) { return info.param.name; });

}  // namespace
