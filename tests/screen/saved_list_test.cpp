#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "farewell.h"
#include "game_id.h"
#include "plain_run.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

namespace fs = std::filesystem;
using plain_run_support::Outcome;
using plain_run_support::PlainRun;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Three rounds in play, of three settings, each saved when the input ended
// after its turns; saved a day apart, the newest last.
struct ThreeInPlay {
  // Their IDs, oldest first, and their turns taken.
  std::vector<std::string> ids = {format_game_id(GameId{4, 10, 1}), format_game_id(GameId{5, 12, 7}),
                                  format_game_id(GameId{6, 8, 9, Variant{8, true, true}})};
  std::vector<std::string> guesses = {"rrgg\nbbyy\n", "rrggb\n", "rrggbb\nyyrrgg\nmmwwcc\n"};
  std::vector<std::time_t> times;

  explicit ThreeInPlay(const PlainRun& plain) {
    const std::time_t now = std::time(nullptr);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_TRUE(exited_with(plain.run({"--plain", "--game=" + ids[i]}, guesses[i]).status, 0));
      // The day it was saved, as if a day passed between them.
      times.push_back(now - static_cast<std::time_t>((ids.size() - i) * 86400));
      const std::string path = plain.home() + "/kolorwright/saved/" + ids[i];
      std::ifstream in(path);
      std::stringstream text;
      text << in.rdbuf();
      std::string content = text.str();
      const std::size_t at = content.find("time=");
      EXPECT_NE(at, std::string::npos) << content;
      content = content.substr(0, at) + "time=" + std::to_string(times[i]) + "\n";
      std::ofstream(path, std::ios::trunc) << content;
    }
  }
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> log_lines(const std::string& home) {
  std::vector<std::string> lines = lines_of([&] {
    std::ifstream in(home + "/kolorwright/rounds");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }());
  if (!lines.empty()) {
    lines.erase(lines.begin());
  }
  return lines;
}

// The list names each round's setting, turns taken and day saved, newest
// first, with the command that goes on with it; that command does.
TEST(SavedList, ListsEveryRoundInPlayNewestFirstWithHowToGoOn) {
  const PlainRun plain;
  EXPECT_EQ(plain.run({"--saved"}, "").error, "kolorwright: no round is in play\n");
  const ThreeInPlay rounds(plain);
  const Outcome list = plain.run({"--saved"}, "");
  ASSERT_TRUE(exited_with(list.status, 0)) << list.error;
  const std::vector<std::string> expected = {
      "Rounds in play, newest first:",
      "  6 pegs, 8 turns, 8 colors, no repeats, blanks: 3 turns taken",
      "    saved " + local_date(rounds.times[2]) + "; go on with kolorwright --game=" + rounds.ids[2],
      "  5 pegs, 12 turns: 1 turn taken",
      "    saved " + local_date(rounds.times[1]) + "; go on with kolorwright --game=" + rounds.ids[1],
      "  4 pegs, 10 turns: 2 turns taken",
      "    saved " + local_date(rounds.times[0]) + "; go on with kolorwright --game=" + rounds.ids[0],
  };
  EXPECT_EQ(lines_of(list.out), expected) << list.out;
  for (const std::string& line : lines_of(list.out)) {
    EXPECT_LE(line.size(), 80U) << line;
  }
  // A damaged file and a FIFO of a round's name are said, left as they
  // are, and the rest still listed.
  const std::string damaged = format_game_id(GameId{4, 10, 5});
  std::ofstream(plain.home() + "/kolorwright/saved/" + damaged) << "kolorwright saved round 1\nid=" << damaged
                                                                 << "\nguesses=QQQQ\n";
  const std::string fifo = format_game_id(GameId{4, 10, 6});
  ASSERT_EQ(mkfifo((plain.home() + "/kolorwright/saved/" + fifo).c_str(), 0600), 0);
  const Outcome with_damage = plain.run({"--saved"}, "");
  EXPECT_EQ(with_damage.out, list.out);
  EXPECT_TRUE(has(with_damage.error, damaged + ": it is damaged; it is left as it is")) << with_damage.error;
  EXPECT_TRUE(has(with_damage.error, fifo)) << with_damage.error;
  EXPECT_TRUE(fs::exists(plain.home() + "/kolorwright/saved/" + damaged));
  const Outcome goes_on = plain.run({"--plain", "--game=" + rounds.ids[1]}, "");
  EXPECT_TRUE(has(goes_on.error, "the round " + rounds.ids[1] + " was saved after 1 turn; it goes on from there"))
      << goes_on.error;
}

// Every start tells of the rounds in play of the other settings, in one
// line, and none of its own.
TEST(SavedList, TheStartOfAnySettingCountsTheOthersInPlay) {
  const PlainRun plain;
  const ThreeInPlay rounds(plain);
  const Outcome other = plain.run({"--plain", "-g", "3"}, "");
  EXPECT_TRUE(has(other.error, "kolorwright: 3 rounds of other settings are in play: kolorwright --saved lists "
                               "them\n"))
      << other.error;
  // The other side of the board has no rounds to keep: every one is of
  // another setting.
  const Outcome maker = plain.run({"--plain", "--maker"}, "");
  EXPECT_TRUE(has(maker.error, "kolorwright: 3 rounds of other settings are in play: kolorwright --saved lists "
                               "them\n"))
      << maker.error;
  const Outcome own = plain.run({"--plain", "-c", "5", "-g", "12"}, "n\n");
  EXPECT_TRUE(has(own.error, "kolorwright: 2 rounds of other settings are in play: kolorwright --saved lists "
                             "them\n"))
      << own.error;
  // Declined, that one is left; two remain, both of other settings.
  ASSERT_TRUE(exited_with(plain.run({"--saved", "--discard=" + rounds.ids[2], "--yes"}, "").status, 0));
  const Outcome last = plain.run({"--plain", "-g", "3"}, "");
  EXPECT_TRUE(has(last.error, "kolorwright: 1 round of another setting is in play: kolorwright --saved lists it\n"))
      << last.error;
  PtyTerminal terminal;
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", plain.home()}};
  terminal.start_program({"-g", "3"}, options);
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.alternate_screen(); }));
  terminal.type("q");
  terminal.settle();
  terminal.type("y");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(has(terminal.error_output(), "1 round of another setting is in play: kolorwright --saved lists it"))
      << terminal.screen_text();
}

// Given up from the list: recorded as left, its file gone, and the list
// without it; only after asking, or with --yes; never a round another
// copy plays. In the line mode, through pipes: no terminal to ask on.
TEST(SavedList, ADiscardInTheLineModeNeedsYesAndRecordsTheRoundAsLeft) {
  const PlainRun plain;
  const ThreeInPlay rounds(plain);
  const Outcome unasked = plain.run({"--plain", "--saved", "--discard=" + rounds.ids[0]}, "");
  EXPECT_TRUE(exited_with(unasked.status, 1));
  EXPECT_TRUE(has(unasked.error, "--discard asks first, and there is no terminal to ask on")) << unasked.error;
  EXPECT_TRUE(fs::exists(plain.home() + "/kolorwright/saved/" + rounds.ids[0]));
  EXPECT_TRUE(log_lines(plain.home()).empty());

  const Outcome unknown = plain.run({"--saved", "--discard=" + format_game_id(GameId{4, 10, 2}), "--yes"}, "");
  EXPECT_TRUE(exited_with(unknown.status, 1));
  EXPECT_EQ(unknown.error, "kolorwright: no round of game " + format_game_id(GameId{4, 10, 2}) + " is in play\n");
  EXPECT_TRUE(exited_with(plain.run({"--discard=" + rounds.ids[0], "--yes"}, "").status, 1));

  const Outcome given_up = plain.run({"--plain", "--saved", "--discard=" + rounds.ids[0], "--yes"}, "");
  ASSERT_TRUE(exited_with(given_up.status, 0)) << given_up.error;
  EXPECT_TRUE(has(given_up.error, "the round " + rounds.ids[0] + " is given up; it counts as left")) << given_up.error;
  const std::vector<std::string> lines = log_lines(plain.home());
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_TRUE(has(lines[0], " result=left used=2 ") && has(lines[0], " id=" + rounds.ids[0] + " ") &&
              has(lines[0], " guesses=RRGG,BBYY"))
      << lines[0];
  EXPECT_FALSE(fs::exists(plain.home() + "/kolorwright/saved/" + rounds.ids[0]));
  EXPECT_FALSE(has(plain.run({"--saved"}, "").out, rounds.ids[0]));
  EXPECT_TRUE(has(plain.run({"--stats"}, "").out, "4 pegs, 10 turns: played 1, won 0 (0%)"));

  // A round another copy plays is listed so, and not given up.
  int in[2], out[2], error[2];
  const pid_t holder = plain.spawn({"--plain", "--game=" + rounds.ids[1]}, {}, in, out, error);
  // The copy holds the round once it asks for the next turn.
  std::string seen;
  while (!has(seen, "Turn 2 of 12")) {
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0) << seen;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_TRUE(has(plain.run({"--saved"}, "").out,
                  "    saved " + local_date(rounds.times[1]) + "; game " + rounds.ids[1] +
                      ", in play in another copy of the game\n"));
  const Outcome busy = plain.run({"--saved", "--discard=" + rounds.ids[1], "--yes"}, "");
  EXPECT_TRUE(exited_with(busy.status, 1));
  EXPECT_EQ(busy.error, "kolorwright: the round " + rounds.ids[1] + " is in play in another copy of the game\n");
  close(in[1]);
  waitpid(holder, nullptr, 0);
  close(out[0]);
  close(error[0]);
  EXPECT_EQ(log_lines(plain.home()).size(), 1U);
}

// On a terminal the discard asks, and only yes gives the round up.
TEST(SavedList, ADiscardOnTheScreenAsksFirst) {
  const PlainRun plain;
  const ThreeInPlay rounds(plain);
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", plain.home()}};
  for (const std::string answer : {"n", "y"}) {
    PtyTerminal terminal;
    terminal.start_program({"--saved", "--discard=" + rounds.ids[2]}, options);
    const std::string question = "Give up the round of 6 pegs, 8 turns, 8 colors, no repeats, blanks, 3 turns taken (game " +
                                 rounds.ids[2] + ")? It counts as left. (y/[N]) ";
    ASSERT_TRUE(terminal.wait_for([&] { return has(terminal.error_output(), question); })) << terminal.error_output();
    // One key answers.
    terminal.type(answer);
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
    EXPECT_EQ(fs::exists(plain.home() + "/kolorwright/saved/" + rounds.ids[2]), answer == "n");
    EXPECT_EQ(log_lines(plain.home()).size(), answer == "n" ? 0U : 1U);
    EXPECT_TRUE(restored(terminal));
  }
  const std::vector<std::string> lines = log_lines(plain.home());
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_TRUE(has(lines[0], " result=left used=3 ") && has(lines[0], " id=" + rounds.ids[2] + " ")) << lines[0];
}

}  // namespace
