#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis.h"
#include "brute_force_codes.h"
#include "farewell.h"
#include "game_id.h"
#include "marker_count.h"
#include "plain_run.h"
#include "pty_terminal.h"
#include "round_record.h"
#include "scoring.h"
#include "screen_checks.h"
#include "secret_code.h"
#include "sentences.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using plain_run_support::Outcome;
using plain_run_support::PlainRun;

// The program in the line mode, answered a line at a time, as a screen
// reader's user or a script with a conversation does.
class PlainConversation {
 public:
  PlainConversation(const PlainRun& home, const std::vector<std::string>& arguments) {
    int in[2], out[2], error[2];
    child_ = home.spawn(arguments, {{"TERM", "dumb"}}, in, out, error);
    in_ = in[1];
    out_ = out[0];
    error_ = error[0];
  }
  ~PlainConversation() {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(in_);
    close(out_);
    close(error_);
  }
  PlainConversation(const PlainConversation&) = delete;
  PlainConversation& operator=(const PlainConversation&) = delete;

  void send(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Reads standard output until it holds the text after what was read up
  // to now; false after ten seconds without it.
  bool wait_for(const std::string& text) {
    const std::size_t from = seen_;
    for (;;) {
      const std::size_t at = out_text_.find(text, from);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      pollfd fd{out_, POLLIN, 0};
      char buffer[4096];
      if (poll(&fd, 1, 10000) <= 0) {
        return false;
      }
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) {
        return false;
      }
      out_text_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  void signal(int signal_number) const { kill(child_, signal_number); }
  int wait_exit() {
    int status = -1;
    waitpid(child_, &status, 0);
    child_ = -1;
    return status;
  }
  const std::string& out() const { return out_text_; }
  // Standard error, all of it, once the game has ended.
  std::string error() const {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(error_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  pid_t child_ = -1;
  int in_ = -1;
  int out_ = -1;
  int error_ = -1;
  std::string out_text_;
  std::size_t seen_ = 0;
};

std::string log_text(const PlainRun& plain) {
  std::ifstream log(plain.home() + "/kolorwright/rounds");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

std::string log_text_at(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The file of a round saved for later, or nothing where there is none.
std::string saved_text(const PlainRun& plain, const std::string& id) {
  std::ifstream saved(plain.home() + "/kolorwright/saved/" + id);
  std::stringstream text;
  text << saved.rdbuf();
  return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

::testing::AssertionResult only_text(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7f) {
      return ::testing::AssertionFailure() << "byte " << static_cast<int>(c) << " at " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

Code pegs_of_initials(const std::string& text) {
  Code code;
  const std::string letters = "RGYBMW";
  for (char c : text) {
    if (c == '-') {
      code.push_back(no_peg);
    } else if (letters.find(c) != std::string::npos) {
      code.push_back(static_cast<int>(letters.find(c)) + 1);
    }
  }
  return code;
}

// A round won and one lost, by a script; every turn's marks agree with the
// code revealed after it, and the rounds are in the log.
TEST(Plain, AScriptPlaysAWonAndALostRound) {
  const std::vector<Code> codes = codes_of(1, 4, 2);
  const std::string id = format_game_id(GameId{4, 2, 1});
  const std::string script = keys_for(wrong_guess(codes[0])) + "\n" + keys_for(codes[0]) + "\n" + "y\n" +
                             keys_for(wrong_guess(codes[1])) + "\n" + "-" + keys_for(wrong_guess(codes[1])).substr(1) +
                             "\n" + "n\n";
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--game=" + id}, script, {{"TERM", "dumb"}});
  ASSERT_TRUE(exited_with(run.status, 0)) << run.status << run.error;
  EXPECT_EQ(run.error, "");
  EXPECT_TRUE(only_text(run.out));
  std::vector<std::pair<Code, std::string>> turns;
  std::vector<Code> revealed;
  for (const std::string& line : lines_of(run.out)) {
    // The line said after a guess, behind the prompt the script answered.
    const std::size_t said = line.rfind("Turn ");
    if (said != std::string::npos && line.find(", ", said) != std::string::npos &&
        line.find(" of ", said) == std::string::npos) {
      const std::size_t colon = line.find(": ", said);
      const std::size_t comma = line.find(", ", colon);
      const std::size_t marks_end = line.find(':', comma);
      turns.push_back({pegs_of_initials(line.substr(colon + 2, comma - colon - 2)),
                       line.substr(comma + 2, marks_end - comma - 2)});
    }
    if (line.rfind("The code was ", 0) == 0) {
      revealed.push_back(pegs_of_initials(line.substr(13)));
    }
  }
  ASSERT_EQ(revealed.size(), 2U) << run.out;
  EXPECT_EQ(revealed[0], codes[0]);
  EXPECT_EQ(revealed[1], codes[1]);
  ASSERT_EQ(turns.size(), 4U) << run.out;
  for (std::size_t t = 0; t < turns.size(); ++t) {
    const Marks marks = marks_of(score_guess(revealed[t < 2 ? 0 : 1], turns[t].first));
    const std::string expected = std::string(static_cast<std::size_t>(marks.exact), 'X') +
                                 std::string(static_cast<std::size_t>(marks.colour_only), 'o') +
                                 std::string(static_cast<std::size_t>(4 - marks.exact - marks.colour_only), '.');
    EXPECT_EQ(turns[t].second, expected) << "turn " << t;
  }
  EXPECT_NE(run.out.find("You win! Congratulations!"), std::string::npos);
  EXPECT_NE(run.out.find("You ran out of turns; better luck next time."), std::string::npos);
  EXPECT_NE(run.out.find("Would you like to play again? ([Y]/n) "), std::string::npos);
  // The analysis and the share blocks, as on the screen.
  EXPECT_NE(run.out.find("Round 1: won in 2 of 2 turns"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Kolorwright " + id + ", 4 pegs: won 2/2"), std::string::npos);
  std::ifstream log(plain.home() + "/kolorwright/rounds");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(lines_of(text.str()).size(), 3U) << text.str();
  EXPECT_NE(text.str().find("result=won used=2"), std::string::npos);
  EXPECT_NE(text.str().find("result=lost used=2"), std::string::npos);
}

// The variant of a game ID, line by line: its keys, empty holes typed as -,
// and the keys of colours out of play refused.
TEST(Plain, AVariantIsPlayedByItsKeys) {
  const Variant variant{8, false, true};
  std::uint32_t state = 1;
  Code code;
  for (;; ++state) {
    SecretCode secret(4, state, variant);
    secret.generate();
    code = secret.pegs();
    if (std::count(code.begin(), code.end(), no_peg) == 1 && std::count(code.begin(), code.end(), PegColor(8)) == 1) {
      break;
    }
  }
  std::string keys;
  for (PegColor peg : code) {
    keys += peg == no_peg ? '-' : "?rgybmwco"[peg.number()];
  }
  const std::string id = format_game_id(GameId(4, 10, state, variant));
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--game=" + id}, "rrrx\n" + keys + "\nn\n", {{"TERM", "dumb"}});
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find("(r g y b m w c o)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("'x' is not a color key: use r g y b m w c o, or - for an empty field."), std::string::npos);
  EXPECT_NE(run.out.find("You win! Congratulations!"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Kolorwright " + id + ", 4 pegs, 8 colors, repeats allowed, blanks: won 1/10"),
            std::string::npos)
      << run.out;
  const Outcome six = plain.run({"--plain"}, "rrro\n", {{"TERM", "dumb"}});
  EXPECT_NE(six.out.find("'o' is not a color key: use r g y b m w, or - for an empty field."), std::string::npos)
      << six.out;
}

// Lines that make no guess say why and use no turn; the end of the input
// abandons the round, which is not recorded.
TEST(Plain, BadLinesUseNoTurnAndTheEndOfInputSaves) {
  // A drawn code could be the guess typed, and the round would be won.
  ASSERT_NE(codes_of(1, 4, 1)[0], (Code{1, 2, 4, 3}));
  const std::string id = format_game_id(GameId{4, 3, 1});
  const PlainRun plain;
  for (const Environment& environment : {Environment{{"TERM", std::nullopt}}, Environment{{"TERM", "dumb"}}}) {
    std::error_code ignored;
    fs::remove_all(plain.home() + "/kolorwright", ignored);
    const Outcome run = plain.run({"--plain", "--game=" + id, "--hard"}, "rg\nrrrrr\nrgbx\n\x1b[2J\nR G B Y\n?\nh\n",
                              environment);
    ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
    EXPECT_TRUE(only_text(run.out));
    EXPECT_TRUE(only_text(run.error));
    EXPECT_NE(run.out.find("A guess has 4 pegs; that line has 2. Try again."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("A guess has 4 pegs; that line has 5. Try again."), std::string::npos);
    EXPECT_NE(run.out.find("'x' is not a color key"), std::string::npos);
    EXPECT_NE(run.out.find("'\\e' is not a color key"), std::string::npos);
    // Four bad lines, then the one guess: still the first turn until then.
    std::size_t prompts = 0;
    for (std::size_t at = run.out.find("Turn 1 of 3: "); at != std::string::npos;
         at = run.out.find("Turn 1 of 3: ", at + 1)) {
      ++prompts;
    }
    EXPECT_EQ(prompts, 5U) << run.out;
    EXPECT_NE(run.out.find("Turn 1: R G B Y, "), std::string::npos);
    EXPECT_NE(run.out.find("X marks a right color in the right place"), std::string::npos);
    EXPECT_NE(run.out.find(" still possible; try "), std::string::npos);
    // The end of input keeps the round for later: nothing in the log yet.
    EXPECT_EQ(log_text(plain), "");
    const std::string saved = saved_text(plain, id);
    for (const char* field : {"\nguesses=RGBY\n", "\nhard=yes\n", "\nassisted=yes\n", "\nmode=hard\n"}) {
      EXPECT_NE(saved.find(field), std::string::npos) << field << " in " << saved;
    }
    // Declined at the next start of the setting, it counts as left, with
    // what it was saved with.
    // A start without --hard is told the round is hard; a line that is
    // neither yes nor no answers nothing.
    const Outcome declined = plain.run({"--plain", "-g", "3"}, "?\nmaybe\nn\n", environment);
    EXPECT_NE(declined.out.find("A hard round of 4 pegs and 3 turns is in play, 1 turn taken. Resume it? ([Y]/n) "
                                "Resume it? ([Y]/n) Resume it? ([Y]/n) Turn 1 of 3: "),
              std::string::npos)
        << declined.out;
    EXPECT_NE(log_text(plain).find(" mode=hard result=left used=1 assisted=yes "), std::string::npos)
        << log_text(plain);
    EXPECT_EQ(saved_text(plain, id), "");
  }
}

// Without --plain, a terminal the screen cannot use is refused with a
// message that names it.
TEST(Plain, TheRefusalNamesIt) {
  const PlainRun plain;
  const Outcome run = plain.run({}, "", {{"TERM", "dumb"}});
  EXPECT_TRUE(exited_with(run.status, 1));
  EXPECT_NE(run.error.find("(--plain plays line by line, without a screen)"), std::string::npos) << run.error;
  EXPECT_EQ(run.out, "");
}

// The line mode is the screen's twin on every path: a signal that ends it
// after a guess records the round as left, with its hint; the code is said
// only once its round is in the log.
TEST(Plain, ASignalAfterAGuessSavesTheRoundAndItsIdResumesIt) {
  const Code code = codes_of(1, 4, 1)[0];
  const std::string id = format_game_id(GameId{4, 10, 1});
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    const PlainRun plain;
    {
      PlainConversation game(plain, {"--plain", "--game=" + id});
      ASSERT_TRUE(game.wait_for("Turn 1 of 10: "));
      game.send(keys_for(wrong_guess(code)));
      ASSERT_TRUE(game.wait_for("Turn 2 of 10: "));
      game.send("h");
      ASSERT_TRUE(game.wait_for("Turn 2 of 10: "));
      game.signal(signal_number);
      const int status = game.wait_exit();
      EXPECT_TRUE(signal_number == SIGINT ? exited_with(status, 0)
                                          : WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
          << status;
    }
    EXPECT_EQ(log_text(plain), "") << signal_number;
    EXPECT_NE(saved_text(plain, id).find("\nassisted=yes\n"), std::string::npos) << saved_text(plain, id);
    // The ID goes on with the round instead of playing it again: the turn
    // taken is shown, and the round counts once, as what it ends as.
    const Outcome resumed = plain.run({"--plain", "--game=" + id}, keys_for(code) + "\nn\n");
    ASSERT_TRUE(exited_with(resumed.status, 0)) << resumed.error;
    EXPECT_NE(resumed.out.find("Turn 1: " + initials_of(wrong_guess(code)) + ", "), std::string::npos)
        << resumed.out;
    EXPECT_NE(resumed.out.find("Turn 2 of 10: Turn 2: " + initials_of(code) + ", XXXX"), std::string::npos)
        << resumed.out;
    const std::string log = log_text(plain);
    EXPECT_NE(log.find(" result=won used=2 assisted=yes "), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // the header and the round
    EXPECT_EQ(saved_text(plain, id), "");
  }
}

// What a signal's way out says follows the session as it goes: a round in
// play saved, then none once it is over, then the next one saved again.
TEST(Plain, ASignalsFarewellSaysWhatIsSavedAtThatMoment) {
  const std::vector<Code> codes = codes_of(1, 4, 2);
  const std::string id = format_game_id(GameId{4, 10, 1});
  const std::string saved = "the round in play is saved";
  const struct {
    int rounds_won;  // before the signal
    bool second_turn_taken;  // a turn of the next round
    bool says_saved;
  } moments[] = {{0, true, true}, {1, false, false}, {1, true, true}};
  for (const auto& moment : moments) {
    const PlainRun plain;
    PlainConversation game(plain, {"--plain", "--share-only", "--game=" + id});
    for (int round = 0; round < moment.rounds_won; ++round) {
      ASSERT_TRUE(game.wait_for("Turn 1 of 10: "));
      game.send(keys_for(codes[static_cast<std::size_t>(round)]));
      ASSERT_TRUE(game.wait_for("([Y]/n) "));
      if (moment.second_turn_taken) {
        game.send("y");
      }
    }
    if (moment.second_turn_taken) {
      ASSERT_TRUE(game.wait_for("Turn 1 of 10: "));
      game.send(keys_for(wrong_guess(codes[static_cast<std::size_t>(moment.rounds_won)])));
      ASSERT_TRUE(game.wait_for("Turn 2 of 10: "));
    }
    game.signal(SIGTERM);
    game.wait_exit();
    EXPECT_EQ(game.error().find(saved) != std::string::npos, moment.says_saved)
        << moment.rounds_won << " " << moment.second_turn_taken << ": " << game.error();
  }
}

// Killed at any moment of a round, the save included, the game keeps the
// round as it stood after the last turn or the one before, never torn: the
// next start offers exactly that, and its board shows those turns.
TEST(Plain, AKillAtAnyMomentLeavesTheLastTurnOrTheOneBeforeSaved) {
  const Code code = codes_of(1, 4, 1)[0];
  const std::string id = format_game_id(GameId{4, 10, 1});
  std::vector<std::string> guesses;
  for (const char* keys : {"rrrr", "gggg", "yyyy", "bbbb", "mmmm", "wwww"}) {
    if (keys_for(code) != keys) {
      guesses.push_back(keys);
    }
  }
  std::mt19937 random(20261219);
  for (int trial = 0; trial < 24; ++trial) {
    const PlainRun plain;
    const int sent = 1 + trial % 5;
    {
      PlainConversation game(plain, {"--plain", "--game=" + id});
      for (int turn = 1; turn <= sent; ++turn) {
        ASSERT_TRUE(game.wait_for("Turn " + std::to_string(turn) + " of 10: "));
        game.send(guesses[static_cast<std::size_t>(turn - 1)]);
      }
      usleep(static_cast<useconds_t>(random() % 3000));
      game.signal(SIGKILL);
      game.wait_exit();
    }
    // Taken up, then left again by the end of input: it stays as it was.
    const Outcome next = plain.run({"--plain"}, "y\n");
    int shown = 0;
    while (next.out.find("Turn " + std::to_string(shown + 1) + ": ") != std::string::npos) {
      const std::string line = "Turn " + std::to_string(shown + 1) + ": " +
                               initials_of(*pegs_of_letters(std::string(4, static_cast<char>(
                                   std::toupper(guesses[static_cast<std::size_t>(shown)][0]))))) + ", ";
      EXPECT_NE(next.out.find(line), std::string::npos) << line << " in " << next.out;
      ++shown;
    }
    EXPECT_TRUE(shown == sent || shown == sent - 1) << "sent " << sent << ", shown " << shown << ": " << next.out;
    EXPECT_EQ(next.out.find("Resume it?") != std::string::npos, shown > 0) << next.out;
    EXPECT_EQ(log_text(plain), "");
  }
}

// While one copy plays a round, a second is told so: its game ID is
// refused, and a start that names no code does not offer it.
TEST(Plain, ASecondCopyIsToldTheRoundIsInPlayElsewhere) {
  const Code code = codes_of(1, 4, 1)[0];
  const std::string id = format_game_id(GameId{4, 10, 1});
  const PlainRun plain;
  PlainConversation first(plain, {"--plain", "--game=" + id});
  ASSERT_TRUE(first.wait_for("Turn 1 of 10: "));
  first.send(keys_for(wrong_guess(code)));
  ASSERT_TRUE(first.wait_for("Turn 2 of 10: "));
  const Outcome second = plain.run({"--plain", "--game=" + id}, "");
  EXPECT_TRUE(exited_with(second.status, 1));
  EXPECT_EQ(second.error, "kolorwright: the round " + id + " is in play in another copy of the game\n");
  const Outcome third = plain.run({"--plain"}, "");
  EXPECT_TRUE(exited_with(third.status, 0));
  EXPECT_EQ(third.out.find("Resume it?"), std::string::npos) << third.out;
  EXPECT_NE(third.error.find("is in play in another copy of the game"), std::string::npos) << third.error;
  first.send("q");
  first.send("s");
  EXPECT_TRUE(exited_with(first.wait_exit(), 0));
  EXPECT_NE(plain.run({"--plain"}, "").out.find("1 turn taken. Resume it?"), std::string::npos);
}

// A round drawn at random is claimed as its board shows: a second copy
// that looks its ID up (here by its claim's file) before the first guess
// cannot play it, so cannot hand the code to the first.
TEST(Plain, ARoundDrawnAtRandomCannotBeLookedUpAndPlayedElsewhere) {
  const PlainRun plain;
  PlainConversation first(plain, {"--plain"});
  ASSERT_TRUE(first.wait_for("Turn 1 of 10: "));
  std::string id;
  for (const auto& entry : fs::directory_iterator(plain.home() + "/kolorwright/saved")) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) {
      id = name.substr(0, name.size() - 5);
    }
  }
  ASSERT_FALSE(id.empty());
  // No input: it ends before it reads any, and a write to it would fail.
  const Outcome second = plain.run({"--plain", "--game=" + id}, "");
  EXPECT_TRUE(exited_with(second.status, 1));
  EXPECT_NE(second.error.find("the round " + id + " is in play in another copy of the game"), std::string::npos)
      << second.error;
  EXPECT_EQ(second.out.find("The code was"), std::string::npos) << second.out;
  first.send("q");
  EXPECT_TRUE(exited_with(first.wait_exit(), 0));
  EXPECT_EQ(log_text(plain), "");
}

// Two copies offered one saved round, both waiting at the question: the
// first to answer yes plays it; the second is told at once, on its own
// output, and plays a new round.
TEST(Plain, OfTwoCopiesAnsweringOneOfferOnlyOnePlaysItAndTheOtherIsTold) {
  const Code code = codes_of(1, 4, 1)[0];
  const std::string id = format_game_id(GameId{4, 10, 1});
  const PlainRun plain;
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--game=" + id}, keys_for(wrong_guess(code)) + "\n").status, 0));
  PlainConversation first(plain, {"--plain"});
  // One after the other: each start looks at the round's claim.
  ASSERT_TRUE(first.wait_for("1 turn taken. Resume it? ([Y]/n) "));
  PlainConversation second(plain, {"--plain"});
  ASSERT_TRUE(second.wait_for("1 turn taken. Resume it? ([Y]/n) "));
  first.send("y");
  ASSERT_TRUE(first.wait_for("Turn 2 of 10: "));
  second.send("y");
  ASSERT_TRUE(second.wait_for("The saved round " + id + " is in play in another copy of the game.\nTurn 1 of 10: "))
      << second.out();
  EXPECT_EQ(second.out().find("The round goes on where it was saved"), std::string::npos) << second.out();
  first.send(keys_for(code));
  ASSERT_TRUE(first.wait_for("Would you like to play again?"));
  first.send("n");
  EXPECT_TRUE(exited_with(first.wait_exit(), 0));
  EXPECT_NE(log_text(plain).find(" result=won used=2 "), std::string::npos) << log_text(plain);
}

// The history lists the rounds newest first, and shows one of them, by its
// number or its game ID, with its turns and analysis.
TEST(History, ListsTheRoundsNewestFirstAndShowsOne) {
  const Code code = codes_of(1, 4, 1)[0];
  const std::string first = format_game_id(GameId{4, 10, 1});
  const PlainRun plain;
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--game=" + first}, keys_for(wrong_guess(code)) + "\n" +
                                                                        keys_for(code) + "\nn\n")
                              .status,
                          0));
  const std::string second = format_game_id(GameId{5, 3, 1});
  ASSERT_TRUE(exited_with(plain.run({"--plain", "--game=" + second, "--hard"}, "rrrrr\nq\ng\n").status, 0));
  const Outcome list = plain.run({"--history"}, "");
  ASSERT_TRUE(exited_with(list.status, 0)) << list.error;
  const std::string today = local_date(std::time(nullptr));
  EXPECT_EQ(list.out, "      # date       result        turns kind     game ID           setting\n"
                      "      1 " + today + " left          1/3            " + second + "      5 pegs, hard\n"
                      "      2 " + today + " won           2/10           " + first + "     4 pegs\n");
  for (const std::string& which : {std::string("2"), first}) {
    const Outcome shown = plain.run({"--history=" + which}, "");
    ASSERT_TRUE(exited_with(shown.status, 0)) << shown.error;
    EXPECT_NE(shown.out.find("Round 2: won in 2 of 10 turns"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("   1  " + initials_of(wrong_guess(code)) + "  "), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("      code " + initials_of(code)), std::string::npos) << shown.out;
  }
  const Outcome beyond = plain.run({"--history=3"}, "");
  EXPECT_TRUE(exited_with(beyond.status, 1));
  EXPECT_EQ(beyond.error, "kolorwright: the log holds 2 rounds, not 3\n");
}

// A log not made yet, and a number no round has, are told in words, the
// same for the list and for a round asked for.
TEST(History, AnEmptyLogAndANumberNoRoundHasAreToldPlainly) {
  const PlainRun plain;
  for (const char* which : {"--history", "--history=5", "--history=4-10-0000001R"}) {
    const Outcome none = plain.run({which}, "");
    EXPECT_EQ(none.error, "kolorwright: no round is recorded yet\n") << which;
    EXPECT_TRUE(exited_with(none.status, std::string(which) == "--history" ? 0 : 1)) << which;
  }
  const Code code = codes_of(1, 4, 1)[0];
  ASSERT_TRUE(exited_with(
      plain.run({"--plain", "--game=" + format_game_id(GameId{4, 10, 1})}, keys_for(code) + "\nn\n").status, 0));
  const struct {
    const char* which;
    const char* error;
  } cases[] = {
      {"2", "kolorwright: the log holds 1 round, not 2\n"},
      {"99999999999999999999", "kolorwright: the log holds 1 round, not 99999999999999999999\n"},
      {"0000000000002", "kolorwright: the log holds 1 round, not 2\n"},
      {"0", "kolorwright: the rounds are numbered from 1, the newest\n"},
      {"00000000000000", "kolorwright: the rounds are numbered from 1, the newest\n"},
  };
  for (const auto& c : cases) {
    const Outcome shown = plain.run({std::string("--history=") + c.which}, "");
    EXPECT_TRUE(exited_with(shown.status, 1)) << c.which;
    EXPECT_EQ(shown.error, c.error) << c.which;
  }
  EXPECT_NE(plain.run({"--history=00001"}, "").out.find("Round 1: won in 1 of 10 turns"), std::string::npos);
}

// A long log is listed as it is read from its end: the newest rows come
// while the rest waits for a reader, and a reader that stops ends it.
TEST(History, ALongLogIsListedWithoutReadingItAllFirst) {
  const PlainRun plain;
  fs::create_directories(plain.home() + "/kolorwright");
  {
    std::ofstream log(plain.home() + "/kolorwright/rounds");
    log << "kolorwright rounds 1\n";
    for (int i = 0; i < 100000; ++i) {
      log << "2026-12-18T10:00:00Z pegs=4 turns=10 mode=normal result=" << (i % 3 == 0 ? "lost" : "won")
          << " used=1 assisted=no date=2026-12-18 code=RGBY guesses=RGBY\n";
    }
    log << "2026-12-19T10:00:00Z pegs=6 turns=12 mode=normal result=won used=1 assisted=no date=2026-12-19 "
           "code=RGBYMW guesses=RGBYMW\n";
  }
  int in[2], out[2], error[2];
  const pid_t child = plain.spawn({"--history"}, {}, in, out, error);
  close(in[1]);
  std::string seen;
  while (std::count(seen.begin(), seen.end(), '\n') < 3) {
    pollfd fd{out[0], POLLIN, 0};
    ASSERT_GT(poll(&fd, 1, 10000), 0);
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_NE(seen.find("      1 2026-12-19 won           1/12           -                 6 pegs\n"),
            std::string::npos)
      << seen;
  usleep(200000);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the whole list was written before anyone read it";
  // Blocked on the rows not read yet, having read little of the log.
  std::ifstream io("/proc/" + std::to_string(child) + "/io");
  long long read_bytes = -1;
  for (std::string key; io >> key;) {
    if (key == "rchar:") {
      io >> read_bytes;
    }
  }
  const auto log_size = static_cast<long long>(fs::file_size(plain.home() + "/kolorwright/rounds"));
  EXPECT_GE(read_bytes, 0);
  EXPECT_LT(read_bytes, log_size / 4) << "of " << log_size;
  close(out[0]);
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(exited_with(status, 0));
  close(error[0]);
}

// --stats --reset moves the log aside to a dated file, never over one; with
// no terminal to ask on it needs --yes.
TEST(History, AResetMovesTheLogAsideAndTheFiguresStartFromZero) {
  const PlainRun plain;
  const std::string log = plain.home() + "/kolorwright/rounds";
  fs::create_directories(plain.home() + "/kolorwright");
  const std::string line =
      "2026-12-18T10:00:00Z pegs=4 turns=10 mode=normal result=won used=3 assisted=no code=RGBY guesses=RGBY\n";
  std::ofstream(log) << "kolorwright rounds 1\n" << line;
  const Outcome refused = plain.run({"--stats", "--reset"}, "");
  EXPECT_TRUE(exited_with(refused.status, 1));
  EXPECT_NE(refused.error.find("--yes"), std::string::npos) << refused.error;
  ASSERT_TRUE(fs::exists(log));
  const std::string today = local_date(std::time(nullptr));
  for (const std::string& aside : {log + "-" + today, log + "-" + today + ".2"}) {
    std::ofstream(log, std::ios::app) << line;
    const Outcome reset = plain.run({"--stats", "--reset", "--yes"}, "");
    ASSERT_TRUE(exited_with(reset.status, 0)) << reset.error;
    EXPECT_FALSE(fs::exists(log));
    EXPECT_NE(log_text_at(aside).find(line), std::string::npos) << aside;
    EXPECT_EQ(plain.run({"--stats"}, "").out, "no rounds recorded yet\n");
  }
  EXPECT_TRUE(exited_with(plain.run({"--reset"}, "").status, 1));
}

// A hand-edited line that gives a field twice, as no copy of the game
// writes one, is damaged alike for --stats and --history: neither reads
// one of its values and the other another.
TEST(History, ALineThatRepeatsAFieldIsDamagedForEveryReader) {
  const PlainRun plain;
  const std::string log = plain.home() + "/kolorwright/rounds";
  fs::create_directories(plain.home() + "/kolorwright");
  const std::string good =
      "2026-12-18T10:00:00Z pegs=4 turns=10 mode=normal result=won used=1 assisted=no code=RGBY guesses=RGBY\n";
  std::ofstream(log) << "kolorwright rounds 1\n"
                     << good
                     << "2026-12-18T11:00:00Z result=won pegs=4 turns=10 mode=normal used=2 assisted=no "
                        "code=WWWW guesses=RRRR,WWWW code=RRRR\n"
                     << "2026-12-18T12:00:00Z pegs=4 turns=10 mode=normal result=lost used=1 assisted=no "
                        "code=RGBY guesses=WWWW result=won\n";
  const Outcome figures = plain.run({"--stats"}, "");
  EXPECT_NE(figures.out.find("4 pegs, 10 turns: played 1, won 1"), std::string::npos) << figures.out;
  EXPECT_NE(figures.error.find("2 damaged lines"), std::string::npos) << figures.error;
  const Outcome list = plain.run({"--history"}, "");
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << list.out;
  const Outcome second = plain.run({"--history=2"}, "");
  EXPECT_EQ(second.error, "kolorwright: the log holds 1 round, not 2\n");
}

// The other side line by line: honest marks, worked out apart from the
// game, let the solver break the code; the code typed at the end finds
// every mark right; the round is recorded in its own mode, out of the
// breaker's figures.
TEST(Maker, HonestMarksLetTheSolverBreakTheCode) {
  const Code code{PegColor(4), PegColor(4), PegColor(1), PegColor(6)};
  const PlainRun plain;
  {
    PlainConversation game(plain, {"--plain", "--maker"});
    for (int turn = 1; turn <= 10; ++turn) {
      const std::string asked = "Turn " + std::to_string(turn) + " of 10: the solver guesses ";
      ASSERT_TRUE(game.wait_for(asked)) << game.out();
      ASSERT_TRUE(game.wait_for(". Marks: "));
      const std::string said = game.out().substr(game.out().rfind(asked) + asked.size(), 7);
      Guess guess;
      for (std::size_t at = 0; at < said.size(); at += 2) {
        guess.push_back(pegs_of_letters(said.substr(at, 1))->front());
      }
      const Marks marks = marks_of(markers_by_counting(code, guess));
      game.send(std::to_string(marks.exact) + " " + std::to_string(marks.colour_only));
      if (marks.exact == 4) {
        break;
      }
    }
    ASSERT_TRUE(game.wait_for("The solver broke your code in ")) << game.out();
    ASSERT_TRUE(game.wait_for("or an empty line to pass: "));
    game.send(keys_for(code));
    EXPECT_TRUE(game.wait_for("Every mark was right.")) << game.out();
    EXPECT_TRUE(game.wait_for("the solver averages 4.34 turns."));
    game.send("n");
    EXPECT_TRUE(exited_with(game.wait_exit(), 0));
  }
  const std::string log = log_text(plain);
  EXPECT_NE(log.find(" mode=maker result=won "), std::string::npos) << log;
  EXPECT_NE(log.find(" code=BBRW "), std::string::npos) << log;
  // A section of its own, apart from the breaker's rounds of the setting.
  const Outcome figures = plain.run({"--stats"}, "");
  EXPECT_EQ(figures.out.find("4 pegs, 10 turns: played"), std::string::npos) << figures.out;
  // From the player's side: the code made, the solver's turns, the marks.
  EXPECT_NE(figures.out.find("4 pegs, 10 turns, your codes for the solver: 1 made, 1 broken (100%), in "),
            std::string::npos)
      << figures.out;
  EXPECT_NE(figures.out.find("; your marks right all through in 1 of 1 checked\n"), std::string::npos) << figures.out;
  EXPECT_NE(log.find(" marks=right "), std::string::npos) << log;
}

// Marks no code contradicts, yet wrong for the code typed at the end: the
// turn named is the one whose guess got them, by the number it was asked
// under. The code is the solver's second guess, so that turn's marks,
// none, should have been all red.
TEST(Maker, TheWrongMarksAreNamedByTheirTurn) {
  const PlainRun plain;
  PlainConversation game(plain, {"--plain", "--maker", "--guesses=2"});
  std::vector<Guess> guesses;
  for (int turn = 1; turn <= 2; ++turn) {
    const std::string asked = "Turn " + std::to_string(turn) + " of 2: the solver guesses ";
    ASSERT_TRUE(game.wait_for(asked)) << game.out();
    ASSERT_TRUE(game.wait_for(". Marks: "));
    const std::string said = game.out().substr(game.out().rfind(asked) + asked.size(), 7);
    guesses.emplace_back();
    for (std::size_t at = 0; at < said.size(); at += 2) {
      guesses.back().push_back(pegs_of_letters(said.substr(at, 1))->front());
    }
    game.send("0 0");
  }
  ASSERT_TRUE(game.wait_for("or an empty line to pass: ")) << game.out();
  game.send(keys_for(guesses[1]));
  ASSERT_TRUE(game.wait_for("play again?")) << game.out();
  const bool first_wrong = marks_of(markers_by_counting(guesses[1], guesses[0])) != Marks{0, 0};
  EXPECT_EQ(game.out().find("Turn 1 was marked ") != std::string::npos, first_wrong) << game.out();
  EXPECT_NE(game.out().find("Turn 2 was marked ....; the code gives XXXX.\n"), std::string::npos) << game.out();
  game.send("n");
  EXPECT_TRUE(exited_with(game.wait_exit(), 0));
}

// A lie is caught at the turn that makes the marks impossible, naming the
// turns; the player puts an earlier turn right and the solver plays again.
TEST(Maker, MarksNoCodeFitsAreCaughtAndPutRight) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--maker"}, "5 0\n3 1\n0 0\n0 0\n1\n1 0\nq\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find("A guess of 4 pegs has at most 4 marks in all. Try again."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the last cannot be a right color in a wrong place. Try again."), std::string::npos);
  EXPECT_NE(run.out.find("No code fits these marks: turn 1 and turn 2 cannot both be right.\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("The solver plays again from turn 1.\nTurn 1 of 10: the solver guesses R R G Y. Marks: "
                         "Turn 1: R R G Y, X...: "),
            std::string::npos)
      << run.out;
  // Left midway: nothing recorded.
  EXPECT_EQ(log_text(plain), "");
}

// Only the turns that cannot all be right are offered: with R R G Y marked
// as nothing, B B M W as 2 1 and B M W W as nothing, turns 1 and 3 cannot
// both be right, and turn 2 put right would mend nothing.
TEST(Maker, OnlyTheTurnsNamedArePutRight) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--maker"}, "0 0\n2 1\n0 0\n2\n1\nq\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find("Turn 3 of 10: the solver guesses B M W W. Marks: No code fits these marks: turn 1 and "
                         "turn 3 cannot both be right.\n"
                         "Which turn's marks were wrong? (1 or 3; [3]) "
                         "Turn 1 or 3, please: no other turn put right would mend them.\n"
                         "Which turn's marks were wrong? (1 or 3; [3]) The solver plays again from turn 1.\n"),
            std::string::npos)
      << run.out;
}

// A match line by line: names, no hints unless both agree, each code typed
// twice and never said before its round ends, the seats swapped, the maker
// scoring each guess; the rounds are recorded as a match's.
TEST(Match, TwoPlayersMakeAndBreakInTurn) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--versus=2"},
                                "Ann\nBob\ny\nn\n"
                                "rgby\nrgby\nh\nl\nrrrr\nrgby\n"
                                "wwww\nwwwb\nwwww\nwwww\nwwww\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find("No hints in this match.\nAnn, type your code; it is not shown: \nAgain, to be sure: \n"),
            std::string::npos)
      << run.out;
  // Nor the list of the codes still possible, which helps as much.
  EXPECT_NE(run.out.find("Turn 1 of 10: No hints in this match.\nTurn 1 of 10: No hints in this match.\n"),
            std::string::npos)
      << run.out;
  // The code is first said as the guess that breaks it.
  EXPECT_EQ(run.out.find("R G B Y"), run.out.find("Turn 2: R G B Y, XXXX") + 8) << run.out;
  EXPECT_NE(run.out.find("Round 1 of 2: Bob breaks the code of Ann."), std::string::npos);
  EXPECT_NE(run.out.find("Score: Ann 2, Bob 0."), std::string::npos);
  EXPECT_NE(run.out.find("The two differed. Try again."), std::string::npos);
  EXPECT_NE(run.out.find("Round 2 of 2: Ann breaks the code of Bob."), std::string::npos);
  EXPECT_NE(run.out.find("\nAnn 2, Bob 1: Ann wins the match.\n"), std::string::npos) << run.out;
  const std::vector<std::string> lines = lines_of(log_text(plain));
  ASSERT_EQ(lines.size(), 3U) << log_text(plain);
  for (std::size_t at = 1; at < lines.size(); ++at) {
    EXPECT_NE(lines[at].find(" mode=versus result=won "), std::string::npos) << lines[at];
    EXPECT_EQ(lines[at].find(" id="), std::string::npos) << lines[at];
  }
  const Outcome odd = plain.run({"--plain", "--versus=3"}, "");
  EXPECT_TRUE(exited_with(odd.status, 1));
  EXPECT_NE(odd.error.find("even number of rounds"), std::string::npos) << odd.error;
}

// A match's round cannot be kept for later: one the end of input cuts
// short counts as left, and the farewell says nothing of saving it.
TEST(Match, ARoundCutShortByTheEndOfInputIsLeftAndNotSaidToBeSaved) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--versus=2"}, "Ann\nBob\nn\nn\nrgby\nrgby\nwwww\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  const std::vector<std::string> lines = lines_of(log_text(plain));
  ASSERT_EQ(lines.size(), 2U) << log_text(plain);
  EXPECT_NE(lines[1].find(" mode=versus result=left used=1 "), std::string::npos) << lines[1];
  EXPECT_EQ(run.error.find("saved"), std::string::npos) << run.error;
  EXPECT_FALSE(fs::exists(plain.home() + "/kolorwright/saved") &&
               !fs::is_empty(plain.home() + "/kolorwright/saved"));
  // No totals: the match did not end.
  EXPECT_EQ(run.out.find("wins the match"), std::string::npos) << run.out;
}

// The end of input at any question ends the question's line: every line
// the line mode writes ends, whichever question was open.
TEST(Plain, TheEndOfInputAtAQuestionEndsItsLine) {
  const Code code = codes_of(1, 4, 1)[0];
  const PlainRun plain;
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string question;
  };
  const Case cases[] = {
      {{"--plain"}, "", "Turn 1 of 10: "},
      // A game ID, so that the guess is known to be wrong.
      {{"--plain", "--game=" + format_game_id(GameId{4, 10, 1})}, keys_for(wrong_guess(code)) + "\nq\n",
       "or go on? (s/g/[N]) "},
      // The round just kept for later is offered.
      {{"--plain"}, "", "Resume it? ([Y]/n) "},
      {{"--plain", "--game=" + format_game_id(GameId{4, 10, 3})}, keys_for(codes_of(3, 4, 1)[0]) + "\n",
       "play again? ([Y]/n) "},
      {{"--plain", "--versus=2"}, "Ann\n", "Player 2's name (an empty line for none): "},
      {{"--plain", "--versus=2"}, "Ann\nBob\nn\n", "Bob, hints in this match? (y/[N]) "},
      {{"--plain", "--maker"}, "", "Marks: "},
  };
  for (const Case& c : cases) {
    const Outcome run = plain.run(c.arguments, c.input);
    ASSERT_TRUE(exited_with(run.status, 0)) << c.question << ": " << run.error;
    EXPECT_NE(run.out.find(c.question + "\n"), std::string::npos) << c.question << " in " << run.out;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n') << run.out;
  }
}

// While a match's code is typed unseen, an ending signal ends the game at
// once, not at the next Enter: the echo comes back, and nothing typed is
// shown.
TEST(Match, ASignalDuringTheHiddenCodeEndsTheGameAtOnceWithTheEchoBack) {
  for (const std::string signal_key : {"\x03", "\x1c"}) {
    PtyTerminal terminal;
    terminal.start_program({"--plain", "--versus=2"});
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("Player 1's name") != std::string::npos; }));
    for (const char* answer : {"Ann", "Bob", "n", "n"}) {
      terminal.type(answer);
      terminal.press("enter");
    }
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("it is not shown:") != std::string::npos; }))
        << terminal.screen_text();
    terminal.settle();
    terminal.type("rgb");
    terminal.settle();
    terminal.type(signal_key);
    const int status = terminal.wait_exit(3000);
    ASSERT_NE(status, -1) << "still waiting after the signal:\n" << terminal.screen_text();
    EXPECT_TRUE(signal_key == "\x03" ? exited_with(status, 0) : WIFSIGNALED(status)) << status;
    EXPECT_TRUE(same_modes(terminal.modes_before(), terminal.modes_now()));
    EXPECT_EQ(terminal.screen_text().find("rgb"), std::string::npos) << terminal.screen_text();
  }
}

TEST(Plain, TheCodeIsSaidOnlyOnceItsRoundIsInTheLog) {
  const Code code = codes_of(1, 4, 1)[0];
  const PlainRun plain;
  PlainConversation game(plain, {"--plain", "--game=" + format_game_id(GameId{4, 10, 1})});
  ASSERT_TRUE(game.wait_for("Turn 1 of 10: "));
  game.send(keys_for(code));
  ASSERT_TRUE(game.wait_for("The code was "));
  EXPECT_NE(log_text(plain).find(" result=won used=1 "), std::string::npos) << log_text(plain);
  game.send("n");
  EXPECT_TRUE(exited_with(game.wait_exit(), 0));
}

// A dot types an empty field, as a dash does; a hint marks the round
// assisted in the log.
TEST(Plain, ADotIsAnEmptyFieldAndAHintIsRecorded) {
  const std::string id = format_game_id(GameId{4, 2, 1});
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--game=" + id}, "h\nr.g-\n.rg.\n", {{"TERM", "dumb"}});
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find(" still possible; try "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(". The round now counts as assisted.\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Turn 1: R - G -, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Turn 2: - R G -, "), std::string::npos) << run.out;
  EXPECT_NE(log_text(plain).find(" result=lost used=2 assisted=yes "), std::string::npos) << log_text(plain);
}

// Hard mode's refusal in the same words as on the screen, marks by the
// line mode's signs.
TEST(Plain, HardModeSaysWhichTurnAGuessContradicts) {
  // The game ID's first code is R R M Y: R R R R gets two exact marks.
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--hard", "--game=" + format_game_id(GameId{4, 10, 1})},
                                "rrrr\nyyyy\nrr-r\nq\n", {{"TERM", "dumb"}});
  EXPECT_NE(run.out.find("Turn 1: R R R R, XX..: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Hard mode: Turn 1 had 2 X marks; 0 if this guess were the code. Try again."),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Hard mode: an empty field is never in a code without --blanks. Try again."),
            std::string::npos)
      << run.out;
}

// A file-size limit makes the log's writes fail, which is said; the game
// goes on to its analysis, as on the screen.
TEST(Plain, AFileSizeLimitIsAFailedWriteNotTheEnd) {
  PlainRun plain;
  plain.run_through({"/bin/sh", "-c", "ulimit -f 0; exec \"$@\"", "sh"});
  const Outcome run = plain.run({"--plain", "--game=" + format_game_id(GameId{4, 1, 1})}, "yyyy\nn\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.status << run.error;
  EXPECT_NE(run.out.find("Round 1: lost after 1 of 1 turn"), std::string::npos) << run.out;
  EXPECT_NE(run.error.find("not recorded"), std::string::npos) << run.error;
}

// The round in play is saved after every turn, but sent to the disk at most
// once a turn, and whatever is left to send goes when the game stops: the
// saved file, then its folder. Counted by strace, with no clock.
TEST(Plain, ASaveCostsAtMostOneFsyncATurnAndTheStopSendsTheRest) {
  ASSERT_EQ(access("/usr/bin/strace", X_OK), 0) << "scripts/setup installs strace";
  PlainRun plain;
  const std::string trace = plain.home() + "/trace";
  plain.run_through({"/usr/bin/strace", "-f", "-y", "-qq", "-e", "trace=fsync,fdatasync", "-o", trace, "--"});
  const std::string id = format_game_id(GameId{4, 10, 1});
  const Code code = codes_of(1, 4, 1)[0];
  constexpr int turns = 6;
  std::string script;
  for (int turn = 0; turn < turns; ++turn) {
    script += keys_for(wrong_guess(code)) + "\n";
  }
  // The leak check of a sanitized build cannot work under a tracer.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string no_leak_check = std::string(asan != nullptr ? std::string(asan) + ":" : "") + "detect_leaks=0";
  const Outcome run =
      plain.run({"--plain", "--share-only", "--game=" + id}, script + "q\ns\n", {{"ASAN_OPTIONS", no_leak_check}});
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  ASSERT_NE(run.error.find("the round in play is saved"), std::string::npos) << run.error;
  std::vector<std::string> syncs;
  for (const std::string& line : lines_of(log_text_at(trace))) {
    if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos) {
      syncs.push_back(line);
    }
  }
  // One a turn at the very most, and the stop's two.
  EXPECT_LE(syncs.size(), static_cast<std::size_t>(turns) + 2) << log_text_at(trace);
  ASSERT_GE(syncs.size(), 2U) << log_text_at(trace);
  const std::string saved = plain.home() + "/kolorwright/saved";
  EXPECT_NE(syncs[syncs.size() - 2].find("<" + saved + "/" + id + ">"), std::string::npos) << log_text_at(trace);
  EXPECT_NE(syncs.back().find("<" + saved + ">"), std::string::npos) << log_text_at(trace);
}

// No escape byte ever leaves the line mode: a clipboard asked for by the
// settings file is declined, with a note.
TEST(Plain, TheClipboardIsDeclinedWithANote) {
  const PlainRun plain;
  fs::create_directories(plain.home() + "/config/kolorwright");
  std::ofstream(plain.home() + "/config/kolorwright/config") << "copy\n";
  const Outcome run = plain.run({"--plain", "--game=" + format_game_id(GameId{4, 1, 1})}, "yyyy\nn\n",
                                {{"TMUX", "/tmp/tmux-0/default,1,0"}});
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.error.find('\x1b'), std::string::npos);
  EXPECT_NE(run.error.find("the line mode puts nothing on the clipboard"), std::string::npos) << run.error;
  EXPECT_NE(run.out.find("Kolorwright 4-1-"), std::string::npos) << run.out;
}

// A line longer than any answer is refused as a bad line, whatever its
// length, and never kept; a character is named as itself, not by a byte.
TEST(Plain, AnEndlessLineIsRefusedAndCharactersAreNamedWhole) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--game=" + format_game_id(GameId{4, 10, 1})},
                                std::string(20 << 20, 'r') + "\nr\xc3\xa9gb\nq\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find("A guess has 4 pegs; that line has more than 256. Try again."), std::string::npos)
      << run.out.substr(0, 500);
  EXPECT_NE(run.out.find("'\xc3\xa9' is not a color key"), std::string::npos) << run.out;
  // After q the analysis starts on a line of its own: nothing was guessed.
  EXPECT_NE(run.out.find("Turn 1 of 10: \n"), std::string::npos) << run.out;
}

// A disk that fills midway: the end names how many of the session's rounds
// are missing, and exactly those are missing from the log.
TEST(Plain, AFullDiskSaysWhichRoundsWereNotRecorded) {
  PlainRun plain;
  plain.run_through({"/bin/sh", "-c", "ulimit -f 1; exec \"$@\"", "sh"});
  std::string script;
  for (const Code& code : codes_of(1, 4, 10)) {
    ASSERT_NE(code, Code(4, 3));
    script += "yyyy\ny\n";
  }
  const Outcome run = plain.run({"--plain", "--game=" + format_game_id(GameId{4, 1, 1})}, script);
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  const std::string said = "kolorwright: the last ";
  const std::size_t at = run.error.find(said);
  ASSERT_NE(at, std::string::npos) << run.error;
  const int missing = std::stoi(run.error.substr(at + said.size()));
  EXPECT_NE(run.error.find(" of this session's 10 rounds were not recorded: "), std::string::npos) << run.error;
  const std::string log = log_text(plain);
  int whole_rounds = 0;
  for (const std::string& line : lines_of(log)) {
    whole_rounds += line.find(" guesses=") != std::string::npos && line.back() != '=' ? 1 : 0;
  }
  EXPECT_GT(whole_rounds, 0);
  EXPECT_EQ(whole_rounds, 10 - missing) << log;
}

// In hard mode the hint is a guess hard mode takes, typed as it is said.
TEST(Plain, AHardModeHintIsTaken) {
  const PlainRun plain;
  PlainConversation game(plain, {"--plain", "--hard", "--game=4-10-0TZSEYRX"});
  ASSERT_TRUE(game.wait_for("Turn 1 of 10: "));
  game.send("rrgg");
  ASSERT_TRUE(game.wait_for("Turn 2 of 10: "));
  game.send("h");
  ASSERT_TRUE(game.wait_for("; try "));
  ASSERT_TRUE(game.wait_for(".\n"));
  const std::string said = game.out().substr(game.out().rfind("; try ") + 6);
  // A colour's key is its initial.
  std::string keys;
  for (std::size_t at = 0; at < said.size() && said[at] != '.';) {
    const std::size_t end = std::min(said.find(',', at), said.find('.', at));
    const std::string name = said.substr(at, end - at);
    keys += name[0];
    at = end + (said[end] == ',' ? 2 : 0);
  }
  ASSERT_EQ(keys.size(), 4U) << said;
  game.send(keys);
  EXPECT_TRUE(game.wait_for("Turn 2: ")) << game.out();
  EXPECT_EQ(game.out().find("Hard mode:"), std::string::npos) << game.out();
  game.send("q");
  ASSERT_TRUE(game.wait_for("(s/g/[N]) "));
  game.send("g");
  EXPECT_TRUE(exited_with(game.wait_exit(), 0));
}

// l lists the codes still possible a line each once they are few, as the
// oracle finds them, and in hard mode says the next guess is one of them;
// before that it says how many. Before a guess is scored that tells
// nothing; the round is assisted from the first list after one.
TEST(Plain, ListsTheCodesStillPossible) {
  const Code code = codes_of(3, 4, 1)[0];
  const std::vector<Code> all = every_code(4, Variant{});
  const std::vector<Guess> guesses = fitting_guesses_to_few(all, code, 20);
  ASSERT_FALSE(guesses.empty());
  const std::vector<Code> left = still_possible(all, code, guesses);
  std::string script = "l\n";
  for (const Guess& guess : guesses) {
    script += keys_for(guess) + "\n";
  }
  script += "L\nq\ng\n";
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--hard", "--game=" + format_game_id(GameId{4, 10, 3})}, script);
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_NE(run.out.find("Turn 1 of 10: 1296 codes still possible; l lists them once there are 20 or fewer.\n"
                         "Hard mode: the next guess must be one of them.\nTurn 1 of 10: "),
            std::string::npos)
      << run.out;
  std::string listed = std::to_string(left.size()) + " codes still possible:\n";
  for (const Code& one : left) {
    listed += initials_of(one) + "\n";
  }
  listed += "Hard mode: the next guess must be one of these.\n" + std::string(sentences::assisted) + "\nTurn " +
            std::to_string(guesses.size() + 1) + " of 10: ";
  EXPECT_NE(run.out.find(": " + listed), std::string::npos) << run.out;
  std::ifstream log(plain.home() + "/kolorwright/rounds");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(" assisted=yes "), std::string::npos) << text;
}

// The first start line by line offers the lesson as a line of its own; a
// first line of L takes it: its words after each guess, from its opening to
// its closing, then the usual question. The next start with the same
// folders offers nothing, and --learn plays the lesson there all the same.
TEST(Plain, TheLessonFromTheFirstStartToItsEnd) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain"}, "L\nrrgy\nmmww\nbrrg\nbyrg\nn\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  const std::vector<Code> all = every_code(4, Variant{});
  const Code code{4, 3, 1, 2};
  const std::string after_first = std::to_string(still_possible(all, code, {Guess{1, 1, 2, 3}}).size());
  const std::string expected_start =
      "Kolorwright: find the code of 4 pegs in 10 turns. Type a guess as one color key a peg (r g y b m w), - for "
      "an empty field; ? for help.\n"
      "New here? Press L for a short lesson.\n"
      "Turn 1 of 10: A short lesson: a code of 4 pegs is hidden, each peg one of 6 colors, and you have 10 turns to "
      "find it.\n"
      "Each color has a key: r red, g green, y yellow, b blue, m magenta, w white. A guess is a key for each peg, in "
      "order. q leaves the lesson.\n"
      "After each guess come its marks, and this lesson says what they tell.\n"
      "A good first guess is ";
  EXPECT_EQ(run.out.substr(0, expected_start.size()), expected_start) << run.out;
  const std::string first_page =
      "Turn 1 of 10: Turn 1: R R G Y, ooo.: 0 right places, 3 right colors in wrong places.\n"
      "Turn 1: R R G Y got no red mark and 3 white marks.\n"
      "A white mark says a peg is a right color, but in a wrong place.\n"
      "The marks are sorted, so they say how many pegs, never which ones.\n"
      "Of the 1296 codes, " + after_first +
      " are still possible: only they would have given every guess so far the marks it got.\n"
      "A good next guess is ";
  EXPECT_NE(run.out.find(first_page), std::string::npos) << run.out;
  const std::string end =
      "Turn 4: B Y R G got 4 red marks and no white mark.\n"
      "All red: every peg is the right color in the right place, and the code is broken.\n"
      "You broke the code in 4 turns.\n"
      "What the rest of the game is for:\n";
  EXPECT_NE(run.out.find("You win! Congratulations!\nThe code was B Y R G.\n" + end), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("This lesson is recorded as a lesson: it counts in no figure, and it has no game ID to "
                         "share.\nWould you like to play again? ([Y]/n) "),
            std::string::npos)
      << run.out;
  // Nothing to share, and no figures said.
  EXPECT_EQ(run.out.find("Played "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Kolorwright 4"), std::string::npos) << run.out;

  const Outcome next = plain.run({"--plain"}, "q\n");
  EXPECT_EQ(next.out.find("New here?"), std::string::npos) << next.out;
  const Outcome learn = plain.run({"--plain", "--learn"}, "q\n");
  EXPECT_NE(learn.out.find("\nA short lesson: a code of 4 pegs is hidden"), std::string::npos) << learn.out;
  EXPECT_EQ(learn.out.find("New here?"), std::string::npos) << learn.out;
}

// A lesson is never saved, so q in it asks only whether to leave: s is no
// answer there, the lesson goes on, and leaving it keeps nothing for later.
TEST(Plain, QuittingALessonOffersNoSave) {
  const PlainRun plain;
  const Outcome run = plain.run({"--plain", "--learn"}, "rrgy\nq\ns\nq\ny\nn\n");
  ASSERT_TRUE(exited_with(run.status, 0)) << run.error;
  EXPECT_EQ(run.out.find("Save this round"), std::string::npos) << run.out;
  const std::size_t first = run.out.find(sentences::leave);
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(run.out.find(sentences::leave, first + 1), std::string::npos) << run.out;
  const fs::path saved = plain.home() + "/kolorwright/saved";
  EXPECT_TRUE(!fs::exists(saved) || fs::is_empty(saved)) << run.out;
}

// Line by line too the offer is made once: a first start left at once
// records no round, and the next start with the same folders offers
// nothing; a first line other than L plays as ever.
TEST(Plain, TheLessonIsOfferedOnce) {
  const PlainRun plain;
  const Outcome first = plain.run({"--plain"}, "rrgg\nq\ng\n");
  ASSERT_TRUE(exited_with(first.status, 0)) << first.error;
  EXPECT_NE(first.out.find("? for help.\nNew here? Press L for a short lesson.\nTurn 1 of 10: Turn 1: R R G G, "),
            std::string::npos)
      << first.out;
  EXPECT_EQ(first.out.find("A short lesson"), std::string::npos) << first.out;
  fs::remove(plain.home() + "/kolorwright/rounds");
  const Outcome second = plain.run({"--plain"}, "q\n");
  EXPECT_EQ(second.out.find("New here?"), std::string::npos) << second.out;
  fs::remove(plain.home() + "/kolorwright/lesson-offered");
  // With neither the log nor the file, the offer is made again.
  const Outcome third = plain.run({"--plain"}, "q\n");
  EXPECT_NE(third.out.find("New here?"), std::string::npos) << third.out;
}

// While the offer stands a lowercase l takes the lesson as L does; once a
// line is played, l lists the codes as ever.
TEST(Plain, LowercaseLAtTheOfferTakesTheLesson) {
  const PlainRun at_offer;
  const Outcome taken = at_offer.run({"--plain"}, "l\nq\n");
  ASSERT_TRUE(exited_with(taken.status, 0)) << taken.error;
  EXPECT_NE(taken.out.find("New here? Press L for a short lesson.\nTurn 1 of 10: A short lesson"), std::string::npos)
      << taken.out;
  const PlainRun after_a_line;
  const Outcome listed = after_a_line.run({"--plain"}, "rrgg\nl\nq\ng\n");
  ASSERT_TRUE(exited_with(listed.status, 0)) << listed.error;
  EXPECT_EQ(listed.out.find("A short lesson"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find(" codes still possible"), std::string::npos) << listed.out;
}

}  // namespace
