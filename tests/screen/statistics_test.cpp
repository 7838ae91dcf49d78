#include <functional>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_id.h"
#include "signals.h"
#include "pty_terminal.h"
#include "round_record.h"
#include "screen_checks.h"
#include "test_session.h"
#include "secret_code.h"

namespace {

namespace fs = std::filesystem;

std::string log_path(const PtyTerminal& terminal) {
  return terminal.data_home() + "/kolorwright/rounds";
}

std::string content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string good_line(int turns_used, bool won) {
  RoundRecord record;
  record.time = 1797595200;
  record.settings = Settings{4, 10};
  record.won = won;
  record.turns_used = won ? turns_used : 10;
  record.code = {1, 2, 3, 4};
  record.guesses.assign(static_cast<std::size_t>(record.turns_used), Guess{1, 2, 3, 4});
  return format_record(record);
}

// The statistics after one, two and three rounds of a real game: a win in
// one turn, a loss, a win in two.
TEST(Statistics, ShownAtEachRoundsEnd) {
  constexpr std::uint32_t seed = 31;
  const auto codes = codes_of(seed, 4, 3);
  PtyTerminal terminal;
  terminal.start_child([] { return play_session(SecretCode(4, seed), with_turns(2), LookChoice{}); });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  const std::string prompt = "Would you like";
  terminal.type(keys_for(codes[0]));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000));
  terminal.settle();
  EXPECT_EQ(terminal.text(6, 40, 19), "Played 1, won 100% ");
  EXPECT_EQ(terminal.text(7, 40, 19), "Streak 1, best 1   ");
  EXPECT_EQ(terminal.text(8, 40, 13), "Turns to win:");
  EXPECT_NE(terminal.text(9, 40, 19).find("1 "), std::string::npos);
  EXPECT_NE(terminal.text(9, 40, 19).find(" 1 <"), std::string::npos) << terminal.screen_text();
  terminal.type("y");
  // A new round shows the board as it was designed, without them.
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  terminal.settle();
  EXPECT_EQ(terminal.text(6, 40, 19), std::string(19, ' '));
  terminal.type(keys_for(wrong_guess(codes[1])) + keys_for(wrong_guess(codes[1])));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000));
  terminal.settle();
  EXPECT_EQ(terminal.text(6, 40, 17), "Played 2, won 50%");
  EXPECT_EQ(terminal.text(7, 40, 16), "Streak 0, best 1");
  EXPECT_EQ(terminal.text(9, 40, 19).find("<"), std::string::npos);
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  terminal.type(keys_for(wrong_guess(codes[2])) + keys_for(codes[2]));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, prompt, 4000));
  terminal.settle();
  EXPECT_EQ(terminal.text(6, 40, 17), "Played 3, won 67%");
  EXPECT_EQ(terminal.text(7, 40, 16), "Streak 1, best 1");
  EXPECT_NE(terminal.text(10, 40, 19).find(" 1 <"), std::string::npos) << terminal.screen_text();
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.error_output(), "");
  const std::string log = content(log_path(terminal));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
}

struct DamagedCase {
  std::string name;
  // What the log holds at the start: made in the test that uses it, since a
  // large one would cost every test of the suite at its registration.
  std::function<std::string()> before;
  bool is_folder;      // a folder where the log should be
  int good_lines;
  bool writable;
  std::string message;  // on standard error after the game, or empty
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedLogs : public ::testing::TestWithParam<DamagedCase> {};

// Whatever the log holds, the game starts and plays; only good lines count,
// and nothing that was there is lost.
TEST_P(DamagedLogs, GamePlaysAndCountsOnlyGoodLines) {
  const DamagedCase& c = GetParam();
  const std::string before = c.before();
  PtyTerminal terminal;
  const std::string path = log_path(terminal);
  fs::create_directories(fs::path(path).parent_path());
  if (c.is_folder) {
    fs::create_directories(path);
  } else {
    std::ofstream(path, std::ios::binary) << before;
  }
  terminal.start_program({"-g", "1"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("rrrr");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 8000));
  terminal.settle();
  const int played = c.good_lines + (c.writable ? 1 : 0);
  // Played N with the setting of the round just played: -g 1.
  if (!c.writable) {
    // Where the round could not be written, the panel says so, with no
    // promise that waiting mends it.
    EXPECT_EQ(terminal.text(6, 40, 16), "This round could");
  } else {
    // The count whole, with nothing cut after it.
    const std::string count = "Played " + std::to_string(played);
    EXPECT_EQ(terminal.text(6, 40, static_cast<int>(count.size()) + 1).substr(0, count.size()), count)
        << terminal.screen_text();
    const std::string after = terminal.text(6, 40 + static_cast<int>(count.size()), 1);
    EXPECT_TRUE(after == "," || after == " ") << terminal.screen_text();
    EXPECT_EQ(terminal.text(6, 58, 1), " ") << "touches the border";
  }
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
  if (!c.is_folder) {
    const std::string after = content(path);
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the log was rewritten";
  }
  EXPECT_NE(terminal.error_output().find(c.message), std::string::npos) << terminal.error_output();
  if (c.message.empty()) {
    EXPECT_EQ(terminal.error_output(), "");
  }
}

std::string lines_for_one_turn(int count) {
  std::string text;
  RoundRecord record;
  record.time = 1797595200;
  record.settings = Settings{4, 1};
  record.turns_used = 1;
  record.code = {1, 2, 3, 4};
  record.guesses = {{1, 1, 1, 1}};
  const std::string line = format_record(record);
  for (int i = 0; i < count; ++i) {
    text += line;
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLogs,
    ::testing::Values(
        DamagedCase{"empty_file", [] { return std::string(""); }, false, 0, true, ""},
        DamagedCase{"torn_line",
                    [] { return format_header() + lines_for_one_turn(2) + "2026-12-18T12:00:00Z pe"; }, false, 2,
                    true, "1 damaged line was skipped"},
        DamagedCase{"binary_junk",
                    [] {
                      return format_header() + lines_for_one_turn(1) +
                             std::string("\x00\xff\x13junk\n\x7f\n", 10) + lines_for_one_turn(1);
                    },
                    false, 2, true, "2 damaged lines were skipped"},
        DamagedCase{"newer_version", [] { return "kolorwright rounds 9\n" + lines_for_one_turn(3); }, false, 0,
                    false, "the round of this session was not recorded"},
        DamagedCase{"folder_in_its_place", [] { return std::string(""); }, true, 0, false,
                    "the round of this session was not recorded"},
        DamagedCase{"hundred_megabytes", [] { return format_header() + lines_for_one_turn(1100000); }, false,
                    1100000, true, ""}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

struct RefusedCase {
  std::string name;
  std::string why;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedWrites : public ::testing::TestWithParam<RefusedCase> {};

// The game plays on; once it has left curses mode it says, in one line,
// that the rounds were not recorded and why.
TEST_P(RefusedWrites, GamePlaysAndSaysSoAfterwards) {
  const std::string name = GetParam().name;
  PtyTerminal terminal;
  const std::string folder = terminal.data_home() + "/kolorwright";
  fs::create_directories(folder);
  {
    std::ofstream(folder + "/rounds") << format_header();
  }
  LaunchOptions options;
  if (name == "no_home") {
    options.environment = {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}};
  }
  terminal.start_child(
      [name, folder] {
        if (name == "read_only_folder") {
          chmod(folder.c_str(), 0500);
          unlink((folder + "/rounds").c_str());
          // Root writes anywhere: play as an ordinary user.
          if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
              return 99;
            }
          }
        } else if (name == "file_size_limit") {
          const rlimit limit{21, 21};
          setrlimit(RLIMIT_FSIZE, &limit);
        } else if (name == "fifo") {
          unlink((folder + "/rounds").c_str());
          mkfifo((folder + "/rounds").c_str(), 0600);
        } else if (name == "a_folder") {
          unlink((folder + "/rounds").c_str());
          mkdir((folder + "/rounds").c_str(), 0700);
        } else if (name == "link_to_the_terminal") {
          unlink((folder + "/rounds").c_str());
          symlink("/dev/tty", (folder + "/rounds").c_str());
        }
        return play_session(SecretCode(4, 5), with_turns(1), LookChoice{});
      },
      options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("wwww");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.settle();
  EXPECT_EQ(terminal.error_output(), "");
  // The panel says so at once, instead of figures that leave the round out,
  // and does not promise a wait that no wait mends.
  EXPECT_EQ(terminal.text(6, 40, 16), "This round could") << terminal.screen_text();
  // Nothing of the log on the screen, whatever its place holds.
  EXPECT_EQ(terminal.screen_text().find("kolorwright rounds"), std::string::npos) << terminal.screen_text();
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
  const std::string expected = "kolorwright: the round of this session was not recorded: ";
  EXPECT_EQ(terminal.error_output().substr(0, expected.size()), expected) << terminal.error_output();
  EXPECT_NE(terminal.error_output().find(GetParam().why), std::string::npos) << terminal.error_output();
  EXPECT_EQ(std::count(terminal.error_output().begin(), terminal.error_output().end(), '\n'), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWrites,
                         ::testing::Values(RefusedCase{"read_only_folder", "Permission denied"},
                                           RefusedCase{"file_size_limit", "File too large"},
                                           RefusedCase{"no_home", "no home folder"},
                                           RefusedCase{"fifo", "rounds is not a regular file"},
                                           RefusedCase{"a_folder", "Is a directory"},
                                           RefusedCase{"link_to_the_terminal", "rounds is not a regular file"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A file-size limit below the log's size, as `ulimit -f 1` sets it, on the
// real program: every write of the log fails, the panel says the round
// cannot be written, and the question's answer ends the game at once.
TEST(Statistics, AFileSizeLimitBelowTheLogsSizeLetsTheGameEnd) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  {
    std::ofstream log(log_path(terminal));
    log << format_header();
    for (int round = 0; round < 25; ++round) {
      log << good_line(1 + round % 9, true);
    }
  }
  ASSERT_GT(fs::file_size(log_path(terminal)), 2400U);
  const std::string id = format_game_id(GameId{4, 4, 7});
  const Code code = codes_of(7, 4, 1)[0];
  terminal.start_command({"/bin/sh", "-c", "ulimit -f 1; exec \"$@\"", "sh", PtyTerminal::program(), "--game=" + id});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // Random guesses, none the code.
  const std::vector<std::string> guesses{"rgyb", "bmwr", "ggyw", "ywbm"};
  for (const std::string& guess : guesses) {
    std::string letters = guess;
    std::transform(letters.begin(), letters.end(), letters.begin(), [](char c) { return static_cast<char>(c - 32); });
    ASSERT_NE(pegs_of_letters(letters), code);
    terminal.type(guess);
    terminal.settle();
  }
  terminal.type("x");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000)) << terminal.screen_text();
  EXPECT_EQ(terminal.text(6, 40, 16), "This round could") << terminal.screen_text();
  // A game that stops answering would outlast the wait.
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(10000), 0));
  EXPECT_NE(terminal.error_output().find("not recorded"), std::string::npos) << terminal.error_output();
  EXPECT_NE(terminal.error_output().find("File too large"), std::string::npos) << terminal.error_output();
}

// An interrupt at the question loses nothing: the round was written with
// its verdict.
TEST(Statistics, InterruptAtTheQuestionLosesNoRound) {
  PtyTerminal terminal;
  play_one_turn_to_the_question(terminal);
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  const std::string log = content(log_path(terminal));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find(" turns=1 "), std::string::npos);
}

// A round that another copy's lock kept out is said to wait, is written
// once the session ends, and the end says so.
TEST(Statistics, RoundKeptOutByALockIsWrittenAtTheEnd) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  const int held = open(log_path(terminal).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  play_one_turn_to_the_question(terminal);
  terminal.settle();
  EXPECT_EQ(content(log_path(terminal)), "");
  EXPECT_EQ(terminal.text(6, 40, 16), "This round waits") << terminal.screen_text();
  close(held);
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.error_output(), "kolorwright: the rounds that waited to be written are in the log now\n");
  const std::string log = content(log_path(terminal));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find(" turns=1 "), std::string::npos);
}

// A code seen is a round recorded: killed the moment the code shows, the
// round is in the log.
TEST(Statistics, ARevealedCodeIsAlwaysARecordedRound) {
  for (int run = 0; run < 8; ++run) {
    PtyTerminal terminal;
    terminal.start_program({"-g", "1"});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
    terminal.type("rgby");
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(1, 23).bold; }, 4000));
    kill(terminal.pid(), SIGKILL);
    terminal.wait_exit();
    const std::string log = content(log_path(terminal));
    EXPECT_NE(log.find(" turns=1 "), std::string::npos) << "run " << run;
  }
}

// A round left once a guess is taken is played and not won, whichever way
// it is left: by q, by Ctrl-C or by a hang-up. One left before any guess
// is nothing.
// A round given up midway counts as played; one the player saves, or that
// a signal or a closed terminal ends, stays saved and is not in the log.
TEST(Statistics, ARoundGivenUpCountsAsPlayedAndOneEndedOtherwiseStaysSaved) {
  // A drawn code could be the guess typed, and the round would be won.
  ASSERT_NE(codes_of(1, 4, 1)[0], (Code{1, 2, 4, 3}));
  const std::string id = format_game_id(GameId{4, 10, 1});
  // Under nohup a closed terminal shows only as the end of the keys.
  for (const std::string way :
       {"give-up", "save", "interrupt", "hang-up", "hang-up-under-nohup", "nothing-guessed"}) {
    PtyTerminal terminal;
    LaunchOptions options;
    options.ignore_hangup = way == "hang-up-under-nohup";
    terminal.start_program({"--game=" + id}, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    if (way != "nothing-guessed") {
      terminal.type("rgby");
      ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
      terminal.settle();
    }
    if (way == "give-up" || way == "save") {
      terminal.type("q");
      ASSERT_TRUE(terminal.wait_for_text(21, 1, "Save this round for later, give up, or go on? (s/g/[N]) "))
          << terminal.screen_text();
      terminal.type(way == "save" ? "s" : "g");
    } else if (way.rfind("hang-up", 0) == 0) {
      terminal.hang_up();
    } else {
      terminal.type("\x03");
    }
    terminal.wait_exit();
    const std::string log = fs::exists(log_path(terminal)) ? content(log_path(terminal)) : "";
    const std::string saved_path = terminal.data_home() + "/kolorwright/saved/" + id;
    const std::string saved = fs::exists(saved_path) ? content(saved_path) : "";
    if (way != "give-up") {
      EXPECT_EQ(log, "") << way;
      EXPECT_EQ(saved.find("\nguesses=RGBY\n") != std::string::npos, way != "nothing-guessed") << way << ": " << saved;
      continue;
    }
    EXPECT_EQ(saved, "");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << way << ": " << log;
    EXPECT_NE(log.find(" result=left used=1 "), std::string::npos) << way << ": " << log;
    // The analysis shows it, with its code.
    EXPECT_NE(terminal.output().find("Round 1: left after 1 of 10 turns"), std::string::npos);
    EXPECT_NE(terminal.output().find("      code "), std::string::npos);
  }
}

TEST(Statistics, CommandLineReportForAPreparedLog) {
  PtyTerminal terminal;
  const std::string path = log_path(terminal);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << format_header() << good_line(3, true) << good_line(3, true)
                      << good_line(0, false) << good_line(5, true) << "torn";
  LaunchOptions options;
  options.environment = {{"LC_ALL", "C"}};
  terminal.start_program({"--stats", "-c", "4"}, options);
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.bytes_received(), terminal.output().size());
  EXPECT_EQ(terminal.output(),
            std::string("Rounds of 4 pegs:\r\n"
                        "4 pegs, 10 turns: played 4, won 3 (75%), current streak 1, best 2\r\n"
                        "  turns to win:\r\n"
                        "     1  0\r\n     2  0\r\n") +
            "     3 " + std::string(53, '#') + " 2\r\n" +
            "     4  0\r\n" +
            "     5 " + std::string(26, '#') + " 1\r\n" +
            "     6  0\r\n     7  0\r\n     8  0\r\n     9  0\r\n    10  0\r\n");
  EXPECT_NE(terminal.error_output().find("1 damaged line was skipped"), std::string::npos);
  EXPECT_TRUE(restored(terminal));
  // --hard and --daily show only their rounds, and say when there are none.
  for (const char* filter : {"--hard", "--daily"}) {
    PtyTerminal filtered;
    LaunchOptions same_log;
    same_log.environment = {{"XDG_DATA_HOME", terminal.data_home()}};
    filtered.start_program({"--stats", filter}, same_log);
    EXPECT_TRUE(exited_with(filtered.wait_exit(), 0));
    EXPECT_EQ(filtered.output(), "no rounds of that setting recorded yet\r\n") << filter;
  }
}

// -c and -g each select by their own value, and leave the other open.
TEST(Statistics, CommandLineReportFiltersByPegsAndTurnsApart) {
  PtyTerminal terminal;
  const std::string path = log_path(terminal);
  fs::create_directories(fs::path(path).parent_path());
  std::string lines = format_header();
  for (const Settings& settings : {Settings{4, 10}, Settings{5, 10}, Settings{4, 12}}) {
    RoundRecord record;
    record.time = 1797595200;
    record.settings = settings;
    record.won = true;
    record.turns_used = 1;
    record.code = Code(static_cast<std::size_t>(settings.code_length), 1);
    record.guesses = {record.code};
    lines += format_record(record);
  }
  std::ofstream(path) << lines;
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> shown;
  } cases[] = {
      {{"-c", "5"}, {"5 pegs, 10 turns"}},
      {{"-g", "12"}, {"4 pegs, 12 turns"}},
      {{"-c", "4"}, {"4 pegs, 10 turns", "4 pegs, 12 turns"}},
      {{"-g", "10"}, {"4 pegs, 10 turns", "5 pegs, 10 turns"}},
  };
  for (const auto& c : cases) {
    PtyTerminal report;
    LaunchOptions same_log;
    same_log.environment = {{"XDG_DATA_HOME", terminal.data_home()}, {"LC_ALL", "C"}};
    std::vector<std::string> arguments = {"--stats"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    report.start_program(arguments, same_log);
    EXPECT_TRUE(exited_with(report.wait_exit(), 0));
    for (const char* setting : {"4 pegs, 10 turns", "5 pegs, 10 turns", "4 pegs, 12 turns"}) {
      const bool wanted = std::find(c.shown.begin(), c.shown.end(), setting) != c.shown.end();
      EXPECT_EQ(report.output().find(std::string(setting) + ": played 1") != std::string::npos, wanted)
          << c.options[0] << " " << c.options[1] << ": " << report.output();
    }
  }
}

// Each variant option and each of --hard, --no-hard and --daily selects its
// own rounds, and leaves every other setting out.
TEST(Statistics, CommandLineReportFiltersByVariantAndMode) {
  PtyTerminal terminal;
  const std::string path = log_path(terminal);
  fs::create_directories(fs::path(path).parent_path());
  const struct {
    Variant variant;
    const char* mode;
    const char* shown_as;
  } rounds[] = {
      {Variant{}, "normal", "4 pegs, 10 turns: played 1"},
      {Variant{6, false, true}, "normal", "4 pegs, 10 turns, 6 colors, repeats allowed, blanks: played 1"},
      {Variant{6, true, false}, "normal", "4 pegs, 10 turns, 6 colors, no repeats: played 1"},
      {Variant{8, false, false}, "normal", "4 pegs, 10 turns, 8 colors, repeats allowed: played 1"},
      {Variant{}, "hard", "4 pegs, 10 turns, hard: played 1"},
      {Variant{}, "daily", "4 pegs, 10 turns, daily: played 1"},
  };
  std::string lines = format_header();
  for (const auto& round : rounds) {
    RoundRecord record;
    record.time = 1797595200;
    record.settings = Settings{4, 10, false, round.variant};
    record.mode = round.mode;
    record.date = "2026-12-18";
    record.won = true;
    record.turns_used = 1;
    record.code = {1, 2, 3, 4};
    record.guesses = {record.code};
    lines += format_record(record);
  }
  std::ofstream(path) << lines;
  // Which of the rounds above each filter shows, by their order there.
  const struct {
    std::vector<std::string> options;
    std::vector<int> shown;
  } cases[] = {
      {{}, {0, 1, 2, 3, 4, 5}},
      {{"--blanks"}, {1}},
      {{"--no-blanks"}, {0, 2, 3, 4, 5}},
      {{"--no-repeats"}, {2}},
      {{"--repeats"}, {0, 1, 3, 4, 5}},
      {{"--colors=8"}, {3}},
      {{"--colors=6"}, {0, 1, 2, 4, 5}},
      {{"--hard"}, {4}},
      {{"--no-hard"}, {0, 1, 2, 3}},
      {{"--daily"}, {5}},
      {{"--blanks", "--hard"}, {}},
  };
  for (const auto& c : cases) {
    PtyTerminal report;
    LaunchOptions same_log;
    same_log.environment = {{"XDG_DATA_HOME", terminal.data_home()}, {"LC_ALL", "C"}};
    std::vector<std::string> arguments = {"--stats"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    report.start_program(arguments, same_log);
    EXPECT_TRUE(exited_with(report.wait_exit(), 0));
    const std::string output = report.output();
    for (std::size_t i = 0; i < std::size(rounds); ++i) {
      const bool wanted = std::find(c.shown.begin(), c.shown.end(), static_cast<int>(i)) != c.shown.end();
      EXPECT_EQ(output.find(std::string("\n") + rounds[i].shown_as) != std::string::npos ||
                    output.rfind(rounds[i].shown_as, 0) == 0,
                wanted)
          << ::testing::PrintToString(c.options) << ", " << rounds[i].shown_as << ":\n" << output;
    }
    if (c.shown.empty()) {
      EXPECT_EQ(output, "no rounds of that setting recorded yet\r\n") << ::testing::PrintToString(c.options);
    }
  }
  // The heading says what was asked for, and --no-hard is not hard.
  PtyTerminal not_hard;
  LaunchOptions same_log;
  same_log.environment = {{"XDG_DATA_HOME", terminal.data_home()}, {"LC_ALL", "C"}};
  not_hard.start_program({"--stats", "--no-hard"}, same_log);
  EXPECT_TRUE(exited_with(not_hard.wait_exit(), 0));
  EXPECT_EQ(not_hard.output().rfind("Rounds of not hard:\r\n", 0), 0u) << not_hard.output();
}

// --stats --reset asks as every other question does: one key answers it,
// y for yes and any other for no; Ctrl-C leaves the log as it is too, and
// the terminal keeps its modes whichever way.
TEST(Statistics, AResetIsAnsweredByOneKey) {
  const struct {
    const char* key;
    bool moved;
    const char* echoed;
  } cases[] = {{"y", true, "y"}, {"Y", true, "y"}, {"n", false, "n"}, {"\r", false, "n"},
               {"x", false, "n"}, {"\x1b[A", false, "n"}, {"\x03", false, ""}};
  for (const auto& c : cases) {
    PtyTerminal terminal;
    const std::string path = log_path(terminal);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << format_header() << good_line(3, true);
    terminal.start_program({"--stats", "--reset"});
    const std::string question = "(y/[N]) ";
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.error_output().find(question) != std::string::npos; }))
        << terminal.error_output();
    terminal.type(c.key);
    EXPECT_TRUE(exited_with(terminal.wait_exit(5000), 0)) << ::testing::PrintToString(c.key);
    EXPECT_EQ(fs::exists(path), !c.moved) << ::testing::PrintToString(c.key);
    EXPECT_TRUE(restored(terminal)) << ::testing::PrintToString(c.key);
    EXPECT_NE(terminal.error_output().find(question + c.echoed + "\n"), std::string::npos)
        << ::testing::PrintToString(c.key) << "\n" << terminal.error_output();
  }
}

// Prepared logs of many rounds: every figure shown whole, none touching the
// border, the chart's counts in full.
TEST(Statistics, ManyRoundsAreShownWhole) {
  struct Case {
    int won;
    int lost;
    std::vector<std::string> rows;  // from the panel's first row, after one more round lost
  };
  const Case cases[] = {
      {100, 0, {"Played 101", "Won 99%", "Streak 0, best 100"}},
      {1235, 7, {"Played 1243", "Won 99%", "Streak 0", "Best 1235"}},
  };
  for (const Case& c : cases) {
    PtyTerminal terminal;
    fs::create_directories(terminal.data_home() + "/kolorwright");
    std::string log = format_header();
    for (int round = 0; round < c.lost; ++round) {
      log += good_line(0, false);
    }
    for (int round = 0; round < c.won; ++round) {
      log += good_line(3, true);
    }
    std::ofstream(log_path(terminal), std::ios::binary) << log;
    terminal.start_program({"--game=" + format_game_id(GameId{4, 10, 1})});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    const Code code = codes_of(1, 4, 1)[0];
    std::string keys;
    for (int turn = 0; turn < 10; ++turn) {
      keys += keys_for(wrong_guess(code));
    }
    terminal.type(keys);
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 8000));
    terminal.settle();
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      const std::string& expected = c.rows[row];
      EXPECT_EQ(terminal.text(6 + static_cast<int>(row), 40, 18),
                expected + std::string(18 - expected.size(), ' '))
          << terminal.screen_text();
    }
    for (int row = 6; row <= 18; ++row) {
      EXPECT_EQ(terminal.text(row, 58, 1), " ") << "row " << row << " touches the border\n" << terminal.screen_text();
    }
    // The chart's row that holds the third turn counts every win in full.
    bool counted = false;
    for (int row = 6; row <= 18; ++row) {
      const std::string text = terminal.text(row, 40, 18);
      counted = counted || (text.find("-3 ") != std::string::npos &&
                            text.find(" " + std::to_string(c.won) + " ") != std::string::npos);
    }
    EXPECT_TRUE(counted) << terminal.screen_text();
    terminal.type("n");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  }
}

// The bytes the process has read, from /proc.
long long bytes_read(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") {
      return value;
    }
  }
  return -1;
}

// A daily session reads the log once, though it asks it twice: whether the
// day's code was played, and the statistics at the round's end.
TEST(Statistics, ADailySessionReadsTheLogOnce) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  const std::string log = format_header() + lines_for_one_turn(200000);
  std::ofstream(log_path(terminal), std::ios::binary) << log;
  terminal.start_program({"--daily", "-g", "1"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright", 10000));
  terminal.type("wwww");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 10000));
  const long long read = bytes_read(terminal.pid());
  EXPECT_GT(read, static_cast<long long>(log.size()));
  EXPECT_LT(read, static_cast<long long>(log.size()) * 3 / 2);
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// --stats reads only a regular file, and never waits on anything else.
TEST(Statistics, CommandLineReportOfAFifoSaysSoAtOnce) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  ASSERT_EQ(mkfifo(log_path(terminal).c_str(), 0600), 0);
  terminal.start_program({"--stats"});
  // Only the error: no figures were read, so none are shown.
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 1));
  EXPECT_EQ(terminal.output().find("no rounds recorded yet"), std::string::npos) << terminal.output();
  EXPECT_NE(terminal.error_output().find("rounds is not a regular file"), std::string::npos)
      << terminal.error_output();
}

TEST(Statistics, CommandLineReportWithNoRounds) {
  PtyTerminal terminal;
  terminal.start_program({"--stats"});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.output(), "no rounds recorded yet\r\n");
}

}  // namespace
