#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "pegs_printing.h"
#include "round_log.h"
#include "round_record.h"
#include "statistics.h"
#include "statistics_report.h"
#include "game_id.h"

namespace {

RoundRecord sample() {
  RoundRecord record;
  record.time = 1797595200;  // 2026-12-18T12:00:00Z
  record.settings = Settings{4, 10};
  record.won = true;
  record.turns_used = 2;
  record.code = {1, 2, 3, 4};
  record.guesses = {{1, -1, 6, 5}, {1, 2, 3, 4}};
  return record;
}

TEST(RoundRecord, LineReadsAsWritten) {
  const std::string line = format_record(sample());
  EXPECT_EQ(line,
            "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no "
            "code=RGYB guesses=R-WM,RGYB\n");
  const auto summary = parse_record(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->time, 1797595200);
  EXPECT_EQ(summary->settings, (Settings{4, 10}));
  EXPECT_EQ(summary->mode, "normal");
  EXPECT_TRUE(summary->won);
  EXPECT_EQ(summary->turns_used, 2);
  EXPECT_FALSE(summary->assisted);
  // Lines of earlier versions say nothing of how the code was drawn.
  EXPECT_FALSE(summary->drawn);
  RoundRecord drawn = sample();
  drawn.drawn = true;
  const std::string drawn_line = format_record(drawn);
  EXPECT_NE(drawn_line.find(" drawn=yes "), std::string::npos) << drawn_line;
  EXPECT_TRUE(parse_record(std::string_view(drawn_line).substr(0, drawn_line.size() - 1))->drawn);
}

// A variant's line names it; a line without, as every earlier version
// wrote, is the first game's variant.
TEST(RoundRecord, VariantsAreWrittenAndRead) {
  RoundRecord record = sample();
  record.settings.variant = Variant{8, true, true};
  record.code = {8, no_peg, 7, 1};
  record.guesses = {{8, -1, 6, 5}, {8, -1, 7, 1}};
  const std::string line = format_record(record);
  EXPECT_EQ(line,
            "2026-12-18T12:00:00Z pegs=4 turns=10 colors=8 repeats=no blanks=yes mode=normal result=won used=2 "
            "assisted=no code=O-CR guesses=O-WM,O-CR\n");
  const auto summary = parse_record(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->settings.variant, (Variant{8, true, true}));
  const auto earlier = parse_record(format_record(sample()).substr(0, format_record(sample()).size() - 1));
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->settings.variant, Variant{});
  for (const char* colours : {"colors=9", "colors=1", "colors=x", "colors="}) {
    EXPECT_FALSE(parse_record("2026-12-18T12:00:00Z pegs=4 turns=10 " + std::string(colours) +
                              " mode=normal result=lost used=1 assisted=no code=RGYB guesses=WWWW"))
        << colours;
  }
}

TEST(RoundRecord, FieldsOfLaterVersionsArePassedOver) {
  EXPECT_TRUE(parse_record("2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=lost used=1 "
                           "assisted=no code=RGYB guesses=WWWW rules=six-colours id=ABC"));
}

TEST(RoundRecord, DamagedLinesDoNotParse) {
  const std::string good =
      "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no code=RGYB "
      "guesses=R-WM,RGYB";
  ASSERT_TRUE(parse_record(good));
  for (const std::string& line : std::vector<std::string>{
           "", good.substr(0, good.size() - 3), "2026-13-18T12:00:00Z" + good.substr(20),
           "x" + good, good + " broken", "2026-12-18T12:00:00Z pegs=4",
           "2026-12-18T12:00:00Z pegs=7 turns=10 mode=normal result=won used=1 assisted=no code=RGYBRGB guesses=RGYBRGB",
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no code=RGYB guesses=RGYB",
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=1 assisted=no code=RGXB guesses=RGYB",
           "2026-12-18T12:00:00Z pegs=4 turns=2 mode=normal result=lost used=3 assisted=no code=RGYB guesses=RGYB,RGYB,RGYB",
           // A guess's last peg, or the comma after it, of each length.
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no code=RGYB guesses=RGYX,RGYB",
           "2026-12-18T12:00:00Z pegs=5 turns=10 mode=normal result=won used=2 assisted=no code=RGYBM guesses=RGYBM;RGYBM",
           "2026-12-18T12:00:00Z pegs=6 turns=10 mode=normal result=won used=3 assisted=no code=RGYBMW "
           "guesses=RGYBMW,RGYBMW,RGYBMx",
           // A mode no version writes: damage, not a setting of its own.
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=x123 result=won used=2 assisted=no code=RGYB guesses=R-WM,RGYB",
           // Nor when a known one comes first.
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no code=RGYB "
           "guesses=R-WM,RGYB mode=x123",
           // A field given twice, whichever, and even alike: no copy writes one.
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no code=RGYB "
           "guesses=R-WM,RGYB mode=normal",
           "2026-12-18T12:00:00Z code=WWWW pegs=4 turns=10 mode=normal result=won used=2 assisted=no code=RGYB "
           "guesses=R-WM,RGYB",
           "2026-12-18T12:00:00Z guesses=RRRR,WWWW pegs=4 turns=10 mode=normal result=won used=2 assisted=no "
           "code=RGYB guesses=R-WM,RGYB",
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no assisted=yes "
           "code=RGYB guesses=R-WM,RGYB",
           "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no id=4-10-1 id=4-10-2 "
           "code=RGYB guesses=R-WM,RGYB",
           "2026-12-18T12:00:00Z pegs=4 turns=10 pegs=5 mode=normal result=won used=2 assisted=no "
           "code=RGYB guesses=R-WM,RGYB",
           std::string("\x01\xff\x00junk", 7)}) {
    EXPECT_FALSE(parse_record(line)) << line;
  }
}

// Everything a line's summary holds, to compare two readings.
auto summary_fields(const RoundSummary& s) {
  return std::make_tuple(s.time, s.settings.code_length, s.settings.max_guesses, s.settings.variant.colours,
                         s.settings.variant.no_repeats, s.settings.variant.blanks, std::string(s.mode), s.won,
                         s.abandoned, s.turns_used, s.assisted, std::string(s.date), s.day, std::string(s.id),
                         s.drawn, std::string(s.code_letters), std::string(s.guess_letters), s.replay,
                         std::string(s.maker_name), std::string(s.breaker_name), std::string(s.match),
                         s.match_rounds, s.marks_checked, s.marks_right);
}

// A round of any setting, mode and result, its counts now and then out of
// range, as the game or a damaged file might have it.
RoundRecord random_round(std::mt19937& random) {
  const auto pick = [&random](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  RoundRecord record;
  record.time = 1797595200 + pick(-400000, 400000);
  record.settings = Settings{pick(3, 7), pick(0, 16)};
  if (pick(0, 2) == 0) {
    record.settings.variant = Variant{pick(1, 9), pick(0, 1) == 1, pick(0, 1) == 1};
  }
  record.mode = std::string(round_modes[random() % std::size(round_modes)]);
  const int result = pick(0, 2);
  record.won = result == 0;
  record.abandoned = result == 1;
  record.turns_used = pick(0, record.settings.max_guesses + 1);
  record.assisted = pick(0, 1) == 1;
  if (pick(0, 3) != 0) {
    record.date = "2026-" + std::to_string(pick(10, 12)) + "-" + std::to_string(pick(10, 31));
  }
  if (pick(0, 3) != 0) {
    record.id = format_game_id(GameId(4, 10, static_cast<std::uint32_t>(pick(1, 1000000))));
  }
  record.drawn = pick(0, 1) == 1;
  record.replay = !record.drawn && pick(0, 3) == 0;
  if (pick(0, 3) == 0) {
    static const char* const names[] = {"Ann", "Bob Lee", "a=b,c", "100%", ""};
    record.maker_name = names[pick(0, 4)];
    record.breaker_name = names[pick(0, 4)];
    record.match = std::to_string(pick(1, 99)) + "." + std::to_string(pick(1, 99));
    record.match_rounds = pick(0, 6);
  }
  if (pick(0, 3) == 0) {
    record.marks_right = pick(0, 1) == 1;
  }
  const auto pegs = [&] {
    const int off = pick(0, 9) == 0 ? pick(-1, 1) : 0;
    Code code(static_cast<std::size_t>(std::max(1, record.settings.code_length + off)));
    for (PegColor& peg : code) {
      peg = pick(0, 8);
    }
    return code;
  };
  record.code = pegs();
  const int guesses = record.turns_used + (pick(0, 9) == 0 ? pick(-1, 1) : 0);
  for (int turn = 0; turn < guesses; ++turn) {
    record.guesses.push_back(pegs());
  }
  return record;
}

// The game's own layout is read by a path of its own. Whatever is done to a
// line, it reads as the same line does with a field of a later version
// first, which only the reading of fields in any order takes.
TEST(RoundRecord, ALineReadsAsItsFieldsReadInAnyOrder) {
  std::mt19937 random(20261219);
  const std::string bytes = " =,-0123456789RGBYWMOCabdeilnorstuwy";
  int read = 0, refused = 0;
  for (int round = 0; round < 30000; ++round) {
    std::string line = format_record(random_round(random));
    line.pop_back();
    // Nothing at all done to a third of them; one to three things to the
    // rest, after the time.
    for (int change = static_cast<int>(random() % 4) - 1; change > 0 && line.size() > 21; --change) {
      const std::size_t at = 21 + random() % (line.size() - 21);
      const char byte = bytes[random() % bytes.size()];
      switch (random() % 4) {
        case 0: line[at] = byte; break;
        case 1: line.erase(at, 1); break;
        case 2: line.insert(at, 1, line[at]); break;
        default: line.insert(at, 1, byte); break;
      }
    }
    std::string later = line;
    later.insert(20, " later=yes");
    const std::optional<RoundSummary> as_written = parse_record(line);
    const std::optional<RoundSummary> any_order = parse_record(later);
    ASSERT_EQ(as_written.has_value(), any_order.has_value()) << line;
    if (as_written) {
      EXPECT_EQ(summary_fields(*as_written), summary_fields(*any_order)) << line;
      ++read;
    } else {
      ++refused;
    }
  }
  // Both kinds of line, many of each.
  EXPECT_GT(read, 3000);
  EXPECT_GT(refused, 3000);
}

// Two dates alike but in their month, one after the other, as a reader
// that remembers dates it has read might mix up.
TEST(RoundRecord, DatesOfTheSameDayOfMonthAreTheirOwn) {
  EXPECT_EQ(day_number("2026-12-18"), 20805);
  EXPECT_EQ(day_number("2026-11-18"), 20775);
  EXPECT_EQ(day_number("2025-12-18"), 20440);
  EXPECT_EQ(day_number("2026-12-18"), 20805);
  EXPECT_EQ(day_number(std::string(10, '\0')), 0);
}

TEST(RoundRecord, HeaderNamesTheFormatAndItsVersion) {
  EXPECT_EQ(format_header(), "kolorwright rounds 1\n");
  EXPECT_EQ(parse_header("kolorwright rounds 1"), 1);
  EXPECT_EQ(parse_header("kolorwright rounds 7"), 7);
  EXPECT_FALSE(parse_header("kolorwright rounds"));
  EXPECT_FALSE(parse_header("2026-12-18T12:00:00Z pegs=4"));
}

RoundRecord round_of(int pegs, int turns, bool won, int used, bool assisted = false) {
  RoundRecord record;
  record.time = 1797595200;
  record.settings = Settings{pegs, turns};
  record.mode = "normal";
  record.won = won;
  record.turns_used = used;
  record.assisted = assisted;
  record.code = Code(static_cast<std::size_t>(pegs), 1);
  record.guesses.assign(static_cast<std::size_t>(used), Guess(static_cast<std::size_t>(pegs), 2));
  return record;
}

// The statistics of the rounds as the game counts them: written to a log
// and read back by it.
Statistics counted(const std::vector<RoundRecord>& rounds) {
  char name[] = "/tmp/kolorwright-statistics-XXXXXX";
  const std::string folder = mkdtemp(name);
  const std::string path = folder + "/rounds";
  {
    std::ofstream file(path);
    file << format_header();
    for (const RoundRecord& round : rounds) {
      file << format_record(round);
    }
  }
  RoundLog log(path);
  log.catch_up();
  Statistics statistics = log.statistics();
  std::filesystem::remove_all(folder);
  return statistics;
}

TEST(Statistics, StreaksAndTurnsToWinPerSetting) {
  const Statistics statistics =
      counted({round_of(4, 10, true, 3), round_of(4, 10, true, 5), round_of(5, 12, false, 12),
               round_of(4, 10, false, 10), round_of(4, 10, true, 3), round_of(4, 10, true, 4, true),
               round_of(4, 10, true, 6)});
  const SettingStatistics four = statistics.of(SettingKey{4, 10, "normal"});
  EXPECT_EQ(four.played, 6);
  EXPECT_EQ(four.won, 5);
  // The assisted win neither adds to the streak nor breaks it.
  EXPECT_EQ(four.current_streak, 2);
  EXPECT_EQ(four.best_streak, 2);
  EXPECT_EQ(four.wins_by_turns[3], 2);
  EXPECT_EQ(four.wins_by_turns[4], 1);
  EXPECT_EQ(statistics.of(SettingKey{5, 12, "normal"}).played, 1);
  EXPECT_EQ(statistics.of(SettingKey{6, 10, "normal"}).played, 0);
}

// Rounds of two variants never share a figure, in the panel or in --stats.
TEST(Statistics, VariantsAreSettingsOfTheirOwn) {
  RoundRecord first = round_of(4, 10, true, 3);
  RoundRecord eight = round_of(4, 10, true, 5);
  eight.settings.variant = Variant{8, false, false};
  RoundRecord blanks = round_of(4, 10, false, 10);
  blanks.settings.variant = Variant{8, false, true};
  const Statistics statistics = counted({first, eight, blanks, eight});
  EXPECT_EQ(statistics.of(SettingKey{4, 10, "normal"}).played, 1);
  EXPECT_EQ(statistics.of(SettingKey{4, 10, "normal", Variant{8, false, false}}).played, 2);
  EXPECT_EQ(statistics.of(SettingKey{4, 10, "normal", Variant{8, false, false}}).wins_by_turns[5], 2);
  EXPECT_EQ(statistics.of(SettingKey{4, 10, "normal", Variant{8, false, true}}).won, 0);
  const std::string all = statistics_report(statistics, ReportFilter{}, false);
  EXPECT_NE(all.find("4 pegs, 10 turns: played 1, won 1"), std::string::npos) << all;
  EXPECT_NE(all.find("4 pegs, 10 turns, 8 colors, repeats allowed: played 2, won 2"), std::string::npos) << all;
  EXPECT_NE(all.find("4 pegs, 10 turns, 8 colors, repeats allowed, blanks: played 1, won 0"), std::string::npos)
      << all;
  const std::string only = statistics_report(statistics, ReportFilter{0, 0, "", 8, false, true}, false);
  EXPECT_EQ(only.find("played 2"), std::string::npos) << only;
  EXPECT_NE(only.find("blanks: played 1"), std::string::npos) << only;
  // Each part selects alone: eight colours, with or without blanks; and the
  // first line says what was asked for.
  const std::string eight_colours = statistics_report(statistics, ReportFilter{0, 0, "", 8}, false);
  EXPECT_EQ(eight_colours.rfind("Rounds of 8 colors:\n", 0), 0U) << eight_colours;
  EXPECT_NE(eight_colours.find("repeats allowed: played 2"), std::string::npos) << eight_colours;
  EXPECT_NE(eight_colours.find("blanks: played 1"), std::string::npos) << eight_colours;
  EXPECT_EQ(eight_colours.find("4 pegs, 10 turns: played 1"), std::string::npos) << eight_colours;
  const std::string without_blanks = statistics_report(statistics, ReportFilter{0, 0, "", {}, {}, false}, false);
  EXPECT_EQ(without_blanks.rfind("Rounds of no blanks:\n", 0), 0U) << without_blanks;
  EXPECT_NE(without_blanks.find("4 pegs, 10 turns: played 1"), std::string::npos) << without_blanks;
  EXPECT_EQ(without_blanks.find("blanks: played"), std::string::npos) << without_blanks;
  // The same engine state under two variants is two games, not a replay.
  RoundRecord with_id = first;
  const std::string first_id = "4-10-0000001R";
  with_id.id = first_id;
  const Statistics ids = counted({with_id});
  EXPECT_TRUE(ids.seen(first_id));
  EXPECT_FALSE(ids.seen(format_game_id(GameId(4, 10, 1, Variant{8, false, false}))));
}

// One turn is a turn, not turns.
TEST(StatisticsText, ReportNamesEachSettingInWords) {
  const RoundRecord one = round_of(4, 1, true, 1);
  RoundRecord ten = round_of(5, 10, true, 1);
  ten.mode = "hard";
  const Statistics statistics = counted({one, ten});
  const std::string report = statistics_report(statistics, ReportFilter{}, false);
  EXPECT_NE(report.find("4 pegs, 1 turn: played 1, won 1 (100%)"), std::string::npos) << report;
  EXPECT_NE(report.find("5 pegs, 10 turns, hard: played 1"), std::string::npos) << report;
  // A filter shows only its rounds, and says when it leaves none.
  const std::string hard = statistics_report(statistics, ReportFilter{0, 0, "hard"}, false);
  EXPECT_EQ(hard.find("4 pegs"), std::string::npos) << hard;
  EXPECT_NE(hard.find("5 pegs, 10 turns, hard"), std::string::npos) << hard;
  EXPECT_EQ(statistics_report(statistics, ReportFilter{6, 0, ""}, false), "no rounds of that setting recorded yet\n");
  EXPECT_EQ(statistics_report(statistics, ReportFilter{0, 0, "daily"}, false),
            "no rounds of that setting recorded yet\n");
}

TEST(StatisticsText, ReportSaysWhenThereIsNothing) {
  EXPECT_EQ(statistics_report(Statistics{}, ReportFilter{}, false), "no rounds recorded yet\n");
}

}  // namespace

namespace {

RoundRecord daily_round(const std::string& date, bool won) {
  RoundRecord record = round_of(4, 10, won, won ? 4 : 10);
  record.mode = daily_mode;
  record.date = date;
  return record;
}

// Only a date's first daily round counts, and the streak counts days in a
// row, so a gap ends it.
TEST(Statistics, DailyRoundsCountOnceADateWithAStreakOfDays) {
  const Statistics statistics =
      counted({daily_round("2025-12-30", true), daily_round("2025-12-30", false), daily_round("2025-12-31", true),
               daily_round("2026-01-01", true), daily_round("2026-01-03", true), daily_round("2026-01-03", true)});
  const SettingStatistics daily = statistics.of(SettingKey{4, 10, daily_mode});
  EXPECT_EQ(daily.played, 4);
  EXPECT_EQ(daily.won, 4);
  EXPECT_EQ(daily.best_streak, 3);
  EXPECT_EQ(daily.current_streak, 1);
  EXPECT_EQ(statistics.of(SettingKey{4, 10, "normal"}).played, 0);
}

}  // namespace
