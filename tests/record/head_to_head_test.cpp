#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "head_to_head.h"
#include "round_log.h"
#include "round_record.h"
#include "statistics_report.h"

namespace {

namespace fs = std::filesystem;

// A match round's line as the game writes it: the maker's and the
// breaker's names as the log holds them, broken in so many turns or not.
std::string match_line(const std::string& maker, const std::string& breaker, const std::string& match, bool broken,
                       int used) {
  std::string guesses;
  for (int turn = 1; turn <= used; ++turn) {
    guesses += std::string(turn == 1 ? "" : ",") + (broken && turn == used ? "RGBY" : "RRRR");
  }
  return "2026-12-18T10:00:00Z pegs=4 turns=10 mode=versus result=" + std::string(broken ? "won" : "lost") +
         " used=" + std::to_string(used) + " assisted=no date=2026-12-18 maker=" + maker + " breaker=" + breaker +
         " match=" + match + " code=RGBY guesses=" + guesses + "\n";
}

class HeadToHeadLog : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/kolorwright-pairs-XXXXXX";
    folder_ = mkdtemp(name);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string write(const std::string& lines) {
    const std::string path = folder_ + "/rounds";
    std::ofstream(path) << "kolorwright rounds 1\n" << lines;
    return path;
  }
  std::string folder_;
};

// Two matches of Ann and Bob, each taking the first seat once, and a third
// left after a round; the figures worked out by hand.
TEST_F(HeadToHeadLog, EachPairsRecordWhicheverSeatFirst) {
  const std::string lines =
      // Ann 3 + 5 = 8, Bob 11 + 4 = 15: Bob's match.
      match_line("Ann", "Bob", "100.1/4", true, 3) + match_line("Bob", "Ann", "100.1/4", false, 10) +
      match_line("Ann", "Bob", "100.1/4", true, 5) + match_line("Bob", "Ann", "100.1/4", true, 4) +
      // Bob first this time: Bob 2, Ann 6: Ann's match.
      match_line("Bob", "Ann", "200.2/2", true, 2) + match_line("Ann", "Bob", "200.2/2", true, 6) +
      // Ann 7, Bob 11: Bob's again.
      match_line("Ann", "Bob", "600.6/2", true, 7) + match_line("Bob", "Ann", "600.6/2", false, 10) +
      // Left after its first round: its round counts, the match does not.
      match_line("Ann", "Bob", "300.3/2", true, 2) +
      // Another pair, and a round of a player against the same name.
      match_line("Cy", "Ann", "400.4/2", true, 1) + match_line("Dee", "Dee", "500.5/2", true, 1);
  RoundLog log(write(lines));
  log.catch_up();
  const HeadToHead record = log.statistics().head_to_head().of("Bob", "Ann");
  EXPECT_EQ(record.names[0], "Ann");
  EXPECT_EQ(record.matches, 3);
  EXPECT_EQ(record.matches_won[0], 1);
  EXPECT_EQ(record.matches_won[1], 2);
  EXPECT_EQ(record.rounds, 9);
  EXPECT_EQ(record.rounds_won[0], 2);
  EXPECT_EQ(record.rounds_won[1], 7);
  EXPECT_EQ(record.codes_faced[0], 4);
  EXPECT_EQ(record.codes_broken[0], 2);
  EXPECT_EQ(record.breaking_turns[0], 6);
  EXPECT_EQ(record.codes_faced[1], 5);
  EXPECT_EQ(record.breaking_turns[1], 23);
  EXPECT_EQ(log.statistics().head_to_head().pairs().size(), 2U);
  // The pooled figures of match rounds are nobody's: only the pairs show.
  EXPECT_EQ(statistics_report(log.statistics(), ReportFilter{}, false),
            "Head to head:\n"
            "  Ann and Bob: 3 matches, Ann won 1, Bob won 2; 9 rounds, Ann won 2, Bob won 7\n"
            "    Ann broke 2 of Bob's 4 codes, in 3.0 turns on average\n"
            "    Bob broke 5 of Ann's 5 codes, in 4.6 turns on average\n"
            "  Ann and Cy: 0 matches; 1 round, Ann won 1, Cy won 0\n"
            "    Ann broke 1 of Cy's 1 code, in 1.0 turns on average\n"
            "    Cy broke 0 of Ann's 0 codes\n");
  EXPECT_EQ(head_to_head_sentence(record),
            "So far, Ann and Bob: 3 matches, Ann won 1, Bob won 2; 9 rounds, Ann won 2, Bob won 7. Ann broke 2 of "
            "Bob's 4 codes, in 3.0 turns on average; Bob broke 5 of Ann's 5 codes, in 4.6 turns on average.");
  EXPECT_EQ(head_to_head_lines(record),
            (std::vector<std::string>{"Matches so far:", "Ann 1, Bob 2", "Rounds so far:", "Ann 2, Bob 7"}));
  EXPECT_TRUE(head_to_head_lines(log.statistics().head_to_head().of("Eve", "Bob")).empty());
}

// A name from outside, hostile as it may be, is written made visible,
// within a length, and free of the line's separators: the line still
// reads, and the name reads back as it was shown.
TEST_F(HeadToHeadLog, HostileNamesKeepTheLineWhole) {
  const std::vector<std::string> names = {
      "Ann Lee", "a=b", "x,y,z", "100%", "\x1b[31mred\x1b[0m", "line\nbreak", "tab\there", std::string(300, 'N'),
      "caf\xc3\xa9 au lait et cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65 encore", "%41", "mode=daily result=won"};
  std::string lines;
  for (const std::string& name : names) {
    RoundRecord record;
    record.time = 1797595200;
    record.settings = Settings{4, 10};
    record.mode = "versus";
    record.won = true;
    record.turns_used = 1;
    record.code = Code{1, 2, 3, 4};
    record.guesses = {Code{1, 2, 3, 4}};
    record.date = "2026-12-18";
    record.maker_name = name;
    record.breaker_name = "Zed";
    record.match = "7.7";
    record.match_rounds = 2;
    const std::string line = format_record(record);
    // One line, its fields split at single spaces, each a key and a value.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    const std::size_t at = line.find(" maker=");
    const std::string word = line.substr(at + 7, line.find(' ', at + 7) - at - 7);
    EXPECT_EQ(word.find_first_of("=,\x1b\t"), std::string::npos) << word;
    EXPECT_LE(word.size(), 3 * longest_log_word) << word;
    const std::optional<RoundRecord> read = parse_whole_record(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->mode, "versus");
    EXPECT_EQ(read->breaker_name, "Zed");
    EXPECT_EQ(read->match, "7.7");
    EXPECT_LE(read->maker_name.size(), longest_log_word) << read->maker_name;
    EXPECT_EQ(read->maker_name.find_first_of("\x1b\n\t"), std::string::npos) << read->maker_name;
    lines += line;
  }
  RoundLog log(write(lines));
  log.catch_up();
  EXPECT_EQ(log.skipped_lines(), 0U);
  // Each name plays Zed: one pair each, the long one cut at the same cap.
  EXPECT_EQ(log.statistics().head_to_head().pairs().size(), names.size());
  EXPECT_EQ(log.statistics().head_to_head().of("Ann Lee", "Zed").rounds, 1);
  EXPECT_EQ(log.statistics().head_to_head().of("a=b", "Zed").rounds, 1);
  EXPECT_EQ(log.statistics().head_to_head().of("100%", "Zed").rounds, 1);
  EXPECT_EQ(log.statistics().head_to_head().of("%41", "Zed").rounds, 1);
  EXPECT_EQ(log.statistics().head_to_head().of(std::string(longest_log_word, 'N'), "Zed").rounds, 1);
  const std::string report = statistics_report(log.statistics(), ReportFilter{}, false);
  EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
  EXPECT_NE(report.find("  Ann Lee and Zed: "), std::string::npos) << report;
  // Hand-made damage: a name of a line cut into pieces by a space is two
  // fields, and a match without its rounds is damage.
  RoundLog damaged(write("2026-12-18T10:00:00Z pegs=4 turns=10 mode=versus result=won used=1 assisted=no "
                         "maker=A breaker=B match=1.1 code=RGBY guesses=RGBY\n"));
  damaged.catch_up();
  EXPECT_EQ(damaged.skipped_lines(), 1U);
}

// The other side of the board from the player's side: the codes made, the
// turns the solver needed, and the rounds whose marks were right all
// through, of those whose code was known.
TEST_F(HeadToHeadLog, TheMakersFiguresAreThePlayersOwn) {
  const std::string maker = "2026-12-18T10:00:00Z pegs=4 turns=10 mode=maker ";
  RoundLog log(write(maker + "result=won used=4 assisted=no drawn=yes marks=right code=RGBY guesses=RRRR,GGGG,BBBB,RGBY\n" +
                     maker + "result=won used=6 assisted=no drawn=yes marks=wrong code=RGBY "
                             "guesses=RRRR,GGGG,BBBB,YYYY,MMMM,RGBY\n" +
                     maker + "result=lost used=10 assisted=no drawn=yes code=---- "
                             "guesses=RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR,RRRR\n"));
  log.catch_up();
  const std::string report = statistics_report(log.statistics(), ReportFilter{}, false);
  EXPECT_EQ(report.substr(0, report.find('\n') + 1),
            "4 pegs, 10 turns, your codes for the solver: 3 made, 2 broken (67%), in 5.0 turns on average; your "
            "marks right all through in 1 of 2 checked\n")
      << report;
  EXPECT_EQ(report.find("won"), std::string::npos) << report;
}

}  // namespace
