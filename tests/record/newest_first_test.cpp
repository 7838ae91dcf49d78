#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "history_report.h"
#include "newest_first.h"
#include "round_record.h"

namespace {

namespace fs = std::filesystem;

std::string temporary_file(const std::string& text) {
  char name[] = "/tmp/kolorwright-newest-XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

// What the reader should give: the lines split forward, then reversed.
std::vector<std::string> reversed_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  lines.push_back(text.substr(at));
  std::reverse(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> read_all(const std::string& path) {
  NewestFirst reader(path);
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) {
    lines.push_back(line);
  }
  return lines;
}

// Lines of every length across the pieces the reader takes from the end,
// with and without a last line end, empty ones among them.
TEST(NewestFirst, GivesEveryLineFromTheLastToTheFirst) {
  std::string long_text;
  for (int i = 0; i < 9000; ++i) {
    long_text += std::string(static_cast<std::size_t>(i * 37 % 101), static_cast<char>('a' + i % 26)) + "\n";
  }
  const std::vector<std::string> texts = {"", "one", "one\n", "\n\n", "first\nsecond\nthird",
                                          std::string(200000, 'x') + "\nshort\n", long_text,
                                          long_text + "torn"};
  for (const std::string& text : texts) {
    const std::string path = temporary_file(text);
    EXPECT_EQ(read_all(path), reversed_lines(text)) << text.size() << " bytes";
    fs::remove(path);
  }
}

TEST(NewestFirst, AFileThatIsNotThereOrNotRegularHasNoLines) {
  NewestFirst missing("/nonexistent/kolorwright/rounds");
  std::string line;
  EXPECT_FALSE(missing.next(line));
  EXPECT_NE(missing.problem(), "");
  NewestFirst folder("/tmp");
  EXPECT_FALSE(folder.next(line));
  EXPECT_NE(folder.problem().find("not a regular file"), std::string::npos) << folder.problem();
}

// A row shows the round as its line says, made visible where a damaged
// line holds control characters.
TEST(HistoryRow, ShowsTheRoundsColumns) {
  const std::string line =
      "2026-12-18T10:00:00Z pegs=5 turns=8 colors=8 mode=hard result=left used=3 assisted=yes date=2026-12-18 "
      "id=5-8-8-0000001R code=RGBYM guesses=RRRRR,GGGGG,BBBBB";
  const std::optional<RoundSummary> round = parse_record(line);
  ASSERT_TRUE(round);
  EXPECT_EQ(history_row(12, *round),
            "   12  2026-12-18  left assisted  3/8    5-8-8-0000001R      5 pegs, 8 turns, 8 colors, repeats allowed, "
            "hard\n");
  const std::optional<RoundRecord> whole = parse_whole_record(line);
  ASSERT_TRUE(whole);
  const std::optional<Round> played = round_of_record(*whole);
  ASSERT_TRUE(played);
  EXPECT_EQ(played->turns().size(), 3U);
  EXPECT_TRUE(played->abandoned());
  EXPECT_TRUE(played->assisted());
  EXPECT_TRUE(played->settings().hard);
}

}  // namespace
