#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "farewell.h"
#include "plain_run.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

namespace fs = std::filesystem;
using plain_run_support::Outcome;
using plain_run_support::PlainRun;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> log_lines(const PlainRun& plain) {
  std::ifstream log(plain.home() + "/kolorwright/rounds");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("kolorwright rounds", 0) != 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The value of a line's field, as the manual page describes the log.
std::string field(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) {
    return "";
  }
  const std::size_t from = at + key.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

// The local date so many days from today, as the code of the day counts.
std::string day_from_today(int days) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  parts.tm_mday += days;
  parts.tm_hour = 12;
  std::mktime(&parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

struct ArchiveCase {
  std::vector<std::string> options;
  std::string day;
  std::string guess;
  // Worked out apart from the game: FNV-1a over the date and the setting,
  // then the ID's base-32 state and its check character, by hand.
  std::string id;
};

// A past day's code is that day's code of the day: the same game ID, and so
// the same code, whoever plays it on whatever build.
TEST(DailyArchive, APastDaysCodeIsThatDaysCodeOfTheDay) {
  const std::vector<ArchiveCase> cases = {
      {{}, "2026-12-01", "rrgg", "4-10-0R7EZPG5"},
      {{"-g", "3"}, "2026-12-16", "rrgg", "4-3-1SEWMGPQ"},
      {{"-c", "5", "-g", "12"}, "2026-01-01", "rrggb", "5-12-01A0AS87"},
      {{"-c", "6", "-g", "8", "--colors=8", "--no-repeats", "--blanks"}, "2026-06-30", "rrggbb", "6-8-8NB-06Z0B5M7"},
      {{"--colors=7", "--blanks"}, "2026-12-18", "rrgg", "4-10-7B-1Y052DCH"},
  };
  for (const ArchiveCase& one : cases) {
    const PlainRun plain;
    std::vector<std::string> arguments = {"--plain", "--daily=" + one.day};
    arguments.insert(arguments.end(), one.options.begin(), one.options.end());
    const Outcome archive = plain.run(arguments, one.guess + "\nq\ng\n");
    ASSERT_TRUE(exited_with(archive.status, 0)) << archive.error;
    // The same ID given as a game plays the same code.
    arguments = {"--plain", "--game=" + one.id};
    const Outcome game = plain.run(arguments, one.guess + "\nq\ng\n");
    ASSERT_TRUE(exited_with(game.status, 0)) << game.error;
    const std::vector<std::string> lines = log_lines(plain);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(field(lines[0], "id"), one.id) << lines[0];
    EXPECT_EQ(field(lines[0], "mode"), "daily-archive") << lines[0];
    EXPECT_EQ(field(lines[0], "date"), one.day) << lines[0];
    EXPECT_EQ(field(lines[0], "code"), field(lines[1], "code")) << lines[0] << "\n" << lines[1];
  }
}

// Days back count from today, and today's date is the code of the day.
TEST(DailyArchive, DaysBackAndTodayByDate) {
  const PlainRun plain;
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--daily=-3"}, "rrgg\nq\ng\n").status, 0));
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--daily=" + day_from_today(-3)}, "rrgg\nq\ng\n").status, 0));
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--daily=" + day_from_today(0)}, "rrgg\nq\ng\n").status, 0));
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--daily"}, "rrgg\nq\ng\n").status, 0));
  const std::vector<std::string> lines = log_lines(plain);
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(field(lines[0], "date"), day_from_today(-3));
  EXPECT_EQ(field(lines[0], "id"), field(lines[1], "id"));
  EXPECT_EQ(field(lines[0], "mode"), "daily-archive");
  EXPECT_EQ(field(lines[2], "mode"), "daily") << lines[2];
  EXPECT_EQ(field(lines[2], "id"), field(lines[3], "id"));
  EXPECT_EQ(field(lines[3], "mode"), "daily-practice") << lines[3];
}

// A day to come, one before the first, or no day at all: a usage error
// that names what was typed, and nothing is played.
TEST(DailyArchive, DaysThatHaveNoCodeAreRefusedByName) {
  const PlainRun plain;
  const std::string tomorrow = day_from_today(1);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {tomorrow, "is a day still to come"},
      {"2025-12-31", "is before 2026-01-01"},
      {"-100000", "is before 2026-01-01"},
      {"2026-02-30", "is not a day"},
      {"26-12-01", "is not a day"},
      {"yesterday", "is not a day"},
      {"+3", "is not a day"},
      {"3", "is not a day"},
      {"", "is not a day"},
      {"-3x", "is not a day"},
  };
  for (const auto& one : cases) {
    const Outcome refused = plain.run({"--plain", "--daily=" + one.first}, "");
    EXPECT_TRUE(exited_with(refused.status, 1)) << one.first;
    EXPECT_TRUE(contains(refused.error, "kolorwright: --daily=" + one.first + " " + one.second)) << refused.error;
    EXPECT_TRUE(refused.out.empty()) << refused.out;
  }
  EXPECT_FALSE(fs::exists(plain.home() + "/kolorwright/rounds"));
}

// An archive round counts in no daily figure (the streak is of the days
// themselves) and in no normal one: --stats shows it apart. Its share
// block names the day and the day it was played; a day played before is a
// replay, whether on its day or later.
TEST(DailyArchive, CountsApartFromTheDaysAndSaysWhenItWasPlayed) {
  const PlainRun plain;
  fs::create_directories(plain.home() + "/kolorwright");
  {
    std::ofstream log(plain.home() + "/kolorwright/rounds");
    log << "kolorwright rounds 1\n"
           "2026-12-02T10:00:00Z pegs=4 turns=10 mode=daily result=won used=3 assisted=no date=2026-12-02 "
           "id=4-10-1V86AKZY code=RGBY guesses=RRGG,BBYY,RGBY\n"
           "2026-12-03T10:00:00Z pegs=4 turns=10 mode=daily result=won used=2 assisted=no date=2026-12-03 "
           "id=4-10-150Z6NG1 code=RGBY guesses=RRGG,RGBY\n";
  }
  // The code of 2026-12-01 at 4 pegs and 10 turns, from its seed by hand.
  const Code code = codes_of(813137616U, 4, 1)[0];
  const std::string played = local_date(std::time(nullptr));
  const Outcome archive = plain.run({"--plain", "--daily=2026-12-01"}, keys_for(code) + "\nn\n");
  ASSERT_TRUE(exited_with(archive.status, 0)) << archive.error;
  EXPECT_TRUE(contains(archive.out, "Kolorwright daily 2026-12-01, played " + played + ", 4 pegs: won 1/10\n"))
      << archive.out;
  EXPECT_TRUE(contains(archive.out, "Past days' codes: Played 1, won 100%")) << archive.out;

  const Outcome daily = plain.run({"--stats", "--daily"}, "");
  EXPECT_TRUE(contains(daily.out, "4 pegs, 10 turns, daily: played 2, won 2 (100%), current streak 2, best 2\n"))
      << daily.out;
  EXPECT_TRUE(contains(daily.out, "4 pegs, 10 turns, past days' codes of the day: played 1, won 1 (100%)"))
      << daily.out;
  const Outcome all = plain.run({"--stats"}, "");
  EXPECT_FALSE(contains(all.out, "4 pegs, 10 turns: played")) << all.out;
  EXPECT_EQ("Rounds of the code of the day:\n" + all.out, daily.out);

  // Played again: a replay, said at the start, in the share block and in
  // no figure.
  const Outcome again = plain.run({"--plain", "--daily=2026-12-01"}, keys_for(code) + "\nn\n");
  EXPECT_TRUE(contains(again.error, "the code of 2026-12-01 for 4 pegs and 10 turns was already played; this is "
                                    "a replay"))
      << again.error;
  EXPECT_TRUE(contains(again.out, "Kolorwright daily 2026-12-01, played " + played + ", 4 pegs: won 1/10 (replay)"))
      << again.out;
  EXPECT_EQ(plain.run({"--stats", "--daily"}, "").out, daily.out);
  // A day played as the code of the day is a replay later too.
  const Outcome day_played = plain.run({"--plain", "--daily=2026-12-03"}, "rrgg\nq\ng\n");
  EXPECT_TRUE(contains(day_played.error, "the code of 2026-12-03")) << day_played.error;
  EXPECT_EQ(plain.run({"--stats", "--daily"}, "").out, daily.out);
}

// The list marks each kind of round a figure leaves out or counts apart:
// an archive round, daily practice, a replay (of an ID chosen again, and of
// a past day played before).
TEST(DailyArchive, TheHistoryMarksArchivePracticeAndReplayRounds) {
  const PlainRun plain;
  const std::string id = "4-10-0000001R";
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--game=" + id},
                                             {"--game=" + id},
                                             {"--daily=2026-12-01"},
                                             {"--daily=2026-12-01"},
                                             {"--daily"},
                                             {"--daily"},
                                             {}}) {
    std::vector<std::string> all = {"--plain"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(exited_with(plain.run(all, "rrgg\nq\ng\n").status, 0));
  }
  const Outcome list = plain.run({"--history"}, "");
  ASSERT_TRUE(exited_with(list.status, 0)) << list.error;
  std::istringstream rows(list.out);
  std::string heading;
  std::getline(rows, heading);
  const std::size_t kind = heading.find("kind");
  ASSERT_NE(kind, std::string::npos) << heading;
  std::vector<std::string> kinds;
  for (std::string row; std::getline(rows, row);) {
    EXPECT_LE(row.size(), 80U) << row;
    const std::string word = row.substr(kind, row.find(' ', kind) - kind);
    kinds.push_back(word);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"", "practice", "", "replay", "archive", "replay", ""})) << list.out;
}

// On the screen the panel names the day and says it is played later; its
// figures at the end are the past days' own, and the share block names
// both days.
TEST(DailyArchive, TheScreenNamesTheDayAndItsFiguresApart) {
  PtyTerminal terminal;
  terminal.start_program({"--daily=2026-12-01", "--share-only"}, LaunchOptions{});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  const std::string before = terminal.screen_text();
  EXPECT_NE(before.find("Daily 2026-12-01"), std::string::npos) << before;
  EXPECT_NE(before.find("played later"), std::string::npos) << before;
  // The code of that day, from its seed by hand: a win in one.
  terminal.type(keys_for(codes_of(813137616U, 4, 1)[0]));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.settle();
  EXPECT_NE(terminal.screen_text().find("Past days' codes:"), std::string::npos) << terminal.screen_text();
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_NE(terminal.output().find("Kolorwright daily 2026-12-01, played " + local_date(std::time(nullptr)) +
                                   ", 4 pegs: won 1/10\r\n"),
            std::string::npos)
      << terminal.output().substr(terminal.output().size() - 300);
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
