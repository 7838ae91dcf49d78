/*
 * Plays whole games of the program in a pseudo-terminal on random keys and compares the screen
 * with an independent model of the guess editor. storm_game gives each key to EditorModel and adds
 * its bytes to a string, which is typed in one go once the model calls the guess complete. The
 * marks are checked only after a round ends, because the code has to be read off the screen once
 * it is revealed. The expected marks then come from that code and the model's guesses.
 */
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "marker_count.h"
#include "peg_column_table.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

using Pegs = Code;

// The editor as its key table defines it, kept apart from the game's code.
class EditorModel {
 public:
  explicit EditorModel(int length) : length_(length), guess_(static_cast<std::size_t>(length), -1) {}

  // True once the key completes the guess.
  bool press(const std::string& key) {
    // The key that closes the help is taken for nothing else.
    if (help_open_) {
      help_open_ = false;
      return false;
    }
    if (key == "?" || key == "f1") {
      help_open_ = true;
      return false;
    }
    static const std::string colours = "rgybmw";
    // Only one-character names are looked up; otherwise "right" would count as r and "backspace"
    // as b. Capitals are not found, so R places no peg.
    const auto colour = key.size() == 1 ? colours.find(key[0]) : std::string::npos;
    if (colour != std::string::npos) {
      const int pegs[] = {1, 2, 3, 4, 5, 6};
      guess_[static_cast<std::size_t>(position_)] = pegs[colour];
      ++position_;
    } else if (key == "left") {
      position_ = position_ > 0 ? position_ - 1 : 0;
    } else if (key == "right") {
      // The field passed over keeps its peg or stays empty, and from the last field this completes
      // the guess.
      ++position_;
    } else if (key == "home") {
      position_ = 0;
    } else if (key == "end") {
      position_ = length_ - 1;
    } else if (key == "backspace" || key == "delete") {
      if (position_ > 0) {
        // After r and g the position is 2; backspace makes it 1 and empties the field that held g.
        --position_;
        guess_[static_cast<std::size_t>(position_)] = -1;
      }
    }
    // The caller must stop at true: another colour key would then write past the end of guess_.
    return position_ == length_;
  }
  const Guess& guess() const { return guess_; }

 private:
  int length_;
  int position_ = 0;
  bool help_open_ = false;
  Guess guess_;
};

// The small colour letters and "left" are listed twice, so they are drawn twice as often. Keys the
// model has no case for, such as "up" or "~", must leave the guess unchanged.
const std::vector<std::string> storm_keys = {
    "r", "g", "y", "b", "m", "w", "r", "g", "y", "b", "m", "w", "R", "G", "Y", "B", "M", "W",
    "0", "5", "9", "left", "left", "right", "up", "down", "backspace", "delete", "enter", "f1",
    "f5", "f12", "home", "end", "pageup", "insert", "x", "?", "!", " ", "@", "~", "\t"};

// Pegs 1 to 5 match the terminal's colour numbers; only white differs.
int peg_of_colour(int colour) { return colour == white ? 6 : colour; }

// Plays one process's games on random keys and checks every row on the
// screen against the model.
void storm_game(std::uint32_t seed) {
  SCOPED_TRACE("storm seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int length = std::uniform_int_distribution<int>(4, 6)(random);
  const int turns = std::uniform_int_distribution<int>(1, 6)(random);
  const std::vector<int>& columns = peg_column_table.columns(length);
  PtyTerminal terminal;
  terminal.start_program({"-c", std::to_string(length), "-g", std::to_string(turns)});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));

  const int rounds = std::uniform_int_distribution<int>(1, 2)(random);
  for (int round = 0; round < rounds; ++round) {
    std::vector<Guess> guesses;
    bool over = false;
    while (!over) {
      EditorModel model(length);
      std::string bytes;
      bool complete = false;
      for (int n = 0; !complete; ++n) {
        // After 40 random keys only "right" follows, so the loop must end: at worst one press
        // closes the help and six cross the fields, 47 keys in all.
        const std::string key =
            n < 40 ? storm_keys[random() % storm_keys.size()] : std::string("right");
        bytes += terminal.key_bytes(key);
        complete = model.press(key);
      }
      guesses.push_back(model.guess());
      terminal.type(bytes);
      const int row = 18 - static_cast<int>(guesses.size() - 1);
      // The last field can only be left by the key that completes the guess, so its X is the sign
      // to wait for.
      ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(row, 21 + columns.back()).text == "X"; }))
          << terminal.screen_text();
      terminal.settle(40);
      over = terminal.text(21, 1, 3) == "You" || static_cast<int>(guesses.size()) == turns;
    }
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.text(21, 1, 3) == "You"; }))
        << terminal.screen_text();
    terminal.settle(40);

    Pegs code;
    for (int column : columns) {
      const Cell cell = terminal.cell(1, 21 + column);
      // A peg still hidden is a plain X, so only bold tells that its colour is the code's.
      ASSERT_TRUE(cell.bold) << "the code is not revealed\n" << terminal.screen_text();
      code.push_back(peg_of_colour(cell.foreground));
    }
    for (std::size_t turn = 0; turn < guesses.size(); ++turn) {
      const int row = 18 - static_cast<int>(turn);
      const Guess& guess = guesses[turn];
      const MarkerList markers = markers_by_counting(code, guess);
      for (std::size_t j = 0; j < columns.size(); ++j) {
        const Cell peg = terminal.cell(row, 21 + columns[j]);
        EXPECT_EQ(peg.text, "X");
        // A skipped field still shows an X, but not a bold one.
        if (guess[j] == -1) {
          EXPECT_FALSE(peg.bold) << "turn " << turn << " position " << j;
        } else {
          EXPECT_TRUE(peg.bold);
          EXPECT_EQ(peg.foreground, peg_colour(guess[j])) << "turn " << turn << " position " << j;
        }
        const Cell marker = terminal.cell(row, columns[j]);
        if (markers[j] == Marker::none) {
          EXPECT_EQ(marker.text, " ") << "turn " << turn << " marker " << j;
        } else {
          EXPECT_EQ(marker.text, "X");
          EXPECT_EQ(marker.foreground, markers[j] == Marker::exact ? red : white)
              << "turn " << turn << " marker " << j;
        }
      }
    }
    const bool won = markers_by_counting(code, guesses.back()) == MarkerList(code.size(), Marker::exact);
    EXPECT_EQ(terminal.text(21, 1, 8), won ? "You win!" : "You ran ");

    // Keys typed before the question shows never answer it.
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000)) << terminal.screen_text();
    const bool again = round + 1 < rounds;
    terminal.press(again ? (random() % 2 == 0 ? "enter" : "Y") : (random() % 2 == 0 ? "n" : "f2"));
    if (again) {
      ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal, 21 + columns[0]); }));
      terminal.settle(40);
      // A peg left over from the old round would satisfy the wait for the next guess's X too
      // early.
      for (int row = 4; row <= 18; ++row) {
        ASSERT_EQ(terminal.text(row, 22, 15), std::string(15, ' ')) << row;
      }
    }
  }
  // The analysis comes first: at six pegs under the sanitizers on a busy
  // machine, that takes a while, which the default wait allows.
  const int status = terminal.wait_exit();
  EXPECT_TRUE(exited_with(status, 0)) << status;
  EXPECT_TRUE(restored(terminal));
}

// Forty games in all, the seeds 1000 to 1004, 2000 to 2004 and so on to
// 8004, two to a test: short tests spread over the cores where long ones
// would end a run alone. KOLORWRIGHT_STORM_SEED replays one.
class KeystrokeStorm : public ::testing::TestWithParam<int> {};

constexpr int storm_games_per_test = 2;

TEST_P(KeystrokeStorm, EveryRowAgreesWithTheModel) {
  // With the variable set, every batch plays that one seed; text that is not a number gives seed
  // 0.
  if (const char* replay = std::getenv("KOLORWRIGHT_STORM_SEED")) {
    storm_game(static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10)));
    return;
  }
  // Batch 3 plays games 6 and 7, which get the seeds 2001 and 2002.
  for (int game = GetParam() * storm_games_per_test; game < (GetParam() + 1) * storm_games_per_test; ++game) {
    storm_game(static_cast<std::uint32_t>(1000 * (game / 5 + 1) + game % 5));
  }
}

INSTANTIATE_TEST_SUITE_P(Batches, KeystrokeStorm, ::testing::Range(0, 40 / storm_games_per_test));

}  // namespace
