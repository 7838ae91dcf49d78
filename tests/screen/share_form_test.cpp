#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace {

// The program in the line mode with a home of its own, fed these lines;
// what it prints.
class LinePlay {
 public:
  LinePlay() {
    char name[] = "/tmp/kolorwright-share-XXXXXX";
    home_ = mkdtemp(name);
  }
  ~LinePlay() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  void write_settings(const std::string& text) const {
    std::filesystem::create_directories(home_ + "/kolorwright");
    std::ofstream(home_ + "/kolorwright/config") << text;
  }
  std::string run(const std::string& arguments, const std::string& lines) const {
    const std::string command = "printf '" + lines + "' | env -u NO_COLOR XDG_DATA_HOME=" + home_ +
                                " XDG_CONFIG_HOME=" + home_ + " " + PtyTerminal::program() + " --plain " + arguments +
                                " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      out += buffer;
    }
    if (pipe != nullptr) {
      pclose(pipe);
    }
    return out;
  }

 private:
  std::string home_;
};

// The share block at the end of what was printed: from its first line on.
std::vector<std::string> block_of(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t start = out.rfind("Kolorwright ");
  while (start != std::string::npos && start < out.size()) {
    const std::size_t end = out.find('\n', start);
    lines.push_back(out.substr(start, end - start));
    start = end == std::string::npos ? end : end + 1;
  }
  return lines;
}

// What a line of marks says, counted here: "XXo" is 2 right places and
// 1 right color in a wrong place.
std::string in_words(const std::string& marks, int turn) {
  const auto exact = std::count(marks.begin(), marks.end(), 'X');
  const auto colour_only = std::count(marks.begin(), marks.end(), 'o');
  std::string said;
  if (exact > 0) {
    said = std::to_string(exact) + (exact == 1 ? " right place" : " right places");
  }
  if (colour_only > 0) {
    said += (said.empty() ? "" : ", ") + std::to_string(colour_only) +
            (colour_only == 1 ? " right color in a wrong place" : " right colors in wrong places");
  }
  return "Turn " + std::to_string(turn) + ": " + (said.empty() ? "no right color" : said) + ".";
}

const std::string game = "--game=4-3-1SWE5E0D -g 3";
const std::string guesses = "rrgg\\nbbyy\\nrgby\\nn\\n";

// The block in words, asked for on the command line or in the settings
// file, carries the game ID and the marks of the block in symbols, each
// turn's in a sentence; the command line overrides the file.
TEST(ShareForm, TheBlockInWordsHoldsTheSameIdAndMarks) {
  const std::vector<std::string> in_marks = block_of(LinePlay().run(game + " --share-only", guesses));
  ASSERT_EQ(in_marks.size(), 4U);
  EXPECT_EQ(in_marks[0], "Kolorwright 4-3-1SWE5E0D, 4 pegs: lost 3/3");
  std::vector<std::string> expected = {in_marks[0]};
  for (std::size_t turn = 1; turn < in_marks.size(); ++turn) {
    expected.push_back(in_words(in_marks[turn], static_cast<int>(turn)));
  }
  EXPECT_EQ(block_of(LinePlay().run(game + " --share-only --share=words", guesses)), expected);
  // After the analysis too.
  EXPECT_EQ(block_of(LinePlay().run(game + " --share=words", guesses)), expected);

  LinePlay set_in_words;
  set_in_words.write_settings("share = words\n");
  EXPECT_EQ(block_of(set_in_words.run(game + " --share-only", guesses)), expected);
  LinePlay set_back;
  set_back.write_settings("share = words\n");
  EXPECT_EQ(block_of(set_back.run(game + " --share-only --share=marks", guesses)), in_marks);
}

TEST(ShareForm, AnUnknownFormIsRefusedNamingTheForms) {
  const std::string out = LinePlay().run("--share=braille", "");
  EXPECT_NE(out.find("kolorwright: --share takes marks or words, not 'braille'"), std::string::npos) << out;
}

}  // namespace
