/*
 * Tests reading a log backwards and laying out its rounds as table rows. The reader is held
 * against a plain forward split that is then reversed, over texts from empty to several hundred
 * thousand bytes. The row tests parse a log line into a summary, format it, and look for each
 * value under its word in the heading, so the heading itself defines where the columns are.
 */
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

// The file is left for the caller to remove. mkstemp creates it under an unused name, and the
// descriptor is closed because the text is written through a stream opened by that name.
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
  // What follows the last line end counts as a line even when it is empty. So "one\n" gives "" and
  // then "one" once reversed, "\n\n" gives three empty lines, and an empty text gives one.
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
    // 37 and 101 share no factor, so the lengths run through all of 0 to 100 in every 101 lines:
    // 0, 37, 74, 10 and so on. The text comes to about 459,000 bytes, and the changing letter
    // makes a lost or swapped line show.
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
  // Unlike an empty file, which gives one empty line, a file that can't be read gives none. The
  // problem text is what tells this apart from having reached the end.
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
  // The same line is read two ways: as a summary, which is enough for a row, and below as a whole
  // record, from which the round is rebuilt with its three guesses as turns.
  const std::optional<RoundSummary> round = parse_record(line);
  ASSERT_TRUE(round);
  EXPECT_EQ(history_row(12, *round),
            "     12 2026-12-18 left assisted 3/8            5-8-8-0000001R    5 pegs, hard\n");
  const std::optional<RoundRecord> whole = parse_whole_record(line);
  ASSERT_TRUE(whole);
  const std::optional<Round> played = round_of_record(*whole);
  ASSERT_TRUE(played);
  EXPECT_EQ(played->turns().size(), 3U);
  EXPECT_TRUE(played->abandoned());
  EXPECT_TRUE(played->assisted());
  EXPECT_TRUE(played->settings().hard);
}

// Every row keeps to its columns and to 80 of them, whatever the round and
// however large its number; the kind column marks archive, practice and
// replay rounds.
TEST(HistoryRow, EveryRowKeepsItsColumnsWithinEighty) {
  const std::string heading = history_heading();
  // The limit is 81 and not 80 because the line end counts in the size.
  ASSERT_LE(heading.size(), 81U) << heading;
  // The fields are a log line without its time; the other members are the words the row must show
  // for it. An empty kind means that the column stays blank.
  struct Case {
    std::string fields;
    std::string kind;
    std::string id;
    std::string setting;
  };
  const std::vector<Case> cases = {
      {"pegs=4 turns=10 mode=normal result=won used=3 assisted=no date=2026-12-18 id=4-10-0000001R code=RGBY "
       "guesses=RRGG,BBYY,RGBY",
       "", "4-10-0000001R", "4 pegs"},
      {"pegs=6 turns=15 colors=8 repeats=no blanks=yes mode=hard result=left used=15 assisted=yes date=2026-12-18 "
       "id=6-15-8NB-0000001D code=RGBYMW guesses=" +
           [] {
             // Builds fifteen guesses, as many as used=15 states, for the longest turns value
             // here, 15/15.
             std::string guesses;
             for (int turn = 0; turn < 15; ++turn) {
               guesses += std::string(turn == 0 ? "" : ",") + "RRRRRR";
             }
             return guesses;
           }(),
       "", "6-15-8NB-0000001D", "6 pegs, hard"},
      {"pegs=4 turns=10 mode=daily-archive result=lost used=1 assisted=no date=2026-12-01 id=4-10-0R7EZPG5 code=RGBY "
       "guesses=RRGG",
       "archive", "4-10-0R7EZPG5", "4 pegs, daily"},
      {"pegs=4 turns=10 mode=daily-archive result=won used=1 assisted=no date=2026-12-01 id=4-10-0R7EZPG5 "
       "replay=yes code=RGBY guesses=RGBY",
       "replay", "4-10-0R7EZPG5", "4 pegs, daily"},
      {"pegs=5 turns=12 mode=daily-practice result=won used=1 assisted=yes date=2026-12-18 id=5-12-01A0AS87 "
       "replay=yes code=RGBYM guesses=RGBYM",
       "practice", "5-12-01A0AS87", "5 pegs, daily"},
      {"pegs=4 turns=10 mode=normal result=won used=1 assisted=no date=2026-12-18 id=4-10-0000001R replay=yes "
       "code=RGBY guesses=RGBY",
       "replay", "4-10-0000001R", "4 pegs"},
      // In any order, as a hand may leave it.
      {"replay=yes pegs=4 turns=10 mode=hard result=won used=1 assisted=no code=RGBY guesses=RGBY id=4-10-0000001R",
       "replay", "4-10-0000001R", "4 pegs, hard"},
      {"pegs=6 turns=15 colors=8 repeats=no blanks=yes mode=versus result=lost used=1 assisted=no date=2026-12-18 "
       "code=RGBYMW guesses=RRRRRR",
       "", "- (8NB)", "6 pegs, versus"},
      {"pegs=5 turns=15 mode=maker result=won used=1 assisted=no date=2026-12-18 code=RGBYM guesses=RGBYM", "", "-",
       "5 pegs, maker"},
  };
  // Two rules show in the cases. A replay is marked as such even when its mode is daily-archive or
  // daily-practice, and a round without an ID shows a dash, followed by its code rules, as in "-
  // (8NB)", when they aren't the usual ones.
  for (const Case& one : cases) {
    // The summary's words are the line's own.
    const std::string line = "2026-12-18T10:00:00Z " + one.fields;
    const std::optional<RoundSummary> round = parse_record(line);
    ASSERT_TRUE(round) << one.fields;
    // Seven digits is the widest number tried, and it fills the number column from the row's first
    // character.
    for (int number : {1, 99999, 100000, 1234567, 9999999}) {
      const std::string row = history_row(number, *round);
      EXPECT_LE(row.size(), 81U) << row;
      // True when the value starts exactly under its heading word and has a blank on either side,
      // or the line end after it. The borders matter: "4 pegs" would otherwise match a row that
      // says "4 pegs, hard".
      const auto column = [&](const char* head, const std::string& value) {
        const std::size_t at = heading.find(head);
        return row.compare(at, value.size(), value) == 0 && (at == 0 || row[at - 1] == ' ') &&
               (row[at + value.size()] == ' ' || row[at + value.size()] == '\n');
      };
      // One case has no date field and must still show 2026-12-18, the day in the line's time.
      EXPECT_TRUE(column("date", one.fields.find("date=2026-12-01") != std::string::npos ? "2026-12-01"
                                                                                           : "2026-12-18"))
          << row;
      EXPECT_TRUE(column("turns", std::to_string(round->turns_used) + "/" +
                                      std::to_string(round->settings.max_guesses)))
          << row;
      // A blank kind is compared as eight spaces, the width of "practice", so a stray word there
      // fails.
      EXPECT_TRUE(one.kind.empty() ? row.compare(heading.find("kind"), 8, "        ") == 0
                                   : column("kind", one.kind))
          << row;
      EXPECT_TRUE(column("game ID", one.id)) << row;
      EXPECT_TRUE(column("setting", one.setting)) << row;
      const std::string shown = std::to_string(number);
      // Numbers are right-aligned, with the last digit under the '#': 1 sits right below it, while
      // 99999 starts four columns to its left.
      EXPECT_EQ(row.substr(heading.find('#') + 1 - shown.size(), shown.size()), shown) << row;
    }
  }
}

}  // namespace
