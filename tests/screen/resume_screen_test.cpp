#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <csignal>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "game_id.h"
#include "marker_count.h"
#include "round_record.h"
#include "scoring.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

namespace fs = std::filesystem;

const std::string id = format_game_id(GameId{4, 10, 1});
const Code id_first_code = codes_of(1, 4, 1)[0];

// The board's rows and columns, guesses, turn numbers and marks: what a
// round taken up again must show as it was.
std::vector<Cell> board_cells(const PtyTerminal& terminal) {
  std::vector<Cell> cells;
  for (int row = 3; row <= 19; ++row) {
    for (int column = 0; column < 38; ++column) {
      cells.push_back(terminal.cell(row, column));
    }
  }
  return cells;
}

bool same_board(const std::vector<Cell>& one, const std::vector<Cell>& other) {
  for (std::size_t i = 0; i < one.size(); ++i) {
    if (one[i].text != other[i].text || one[i].foreground != other[i].foreground ||
        one[i].background != other[i].background || one[i].reverse != other[i].reverse) {
      return false;
    }
  }
  return one.size() == other.size();
}

std::string text_of(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Two wrong guesses of the game ID, then q and s; returns the board as it
// stood.
std::vector<Cell> play_two_turns_and_save(PtyTerminal& terminal) {
  terminal.start_program({"--game=" + id});
  EXPECT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  const Code wrong = wrong_guess(id_first_code);
  terminal.type(keys_for(wrong));
  EXPECT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 23).text != " "; }));
  terminal.type("rrgg");
  EXPECT_TRUE(terminal.wait_for([&] { return terminal.cell(17, 23).text != " "; }));
  terminal.settle();
  const std::vector<Cell> board = board_cells(terminal);
  terminal.type("q");
  EXPECT_TRUE(terminal.wait_for_text(21, 1, "Save this round"));
  terminal.type("s");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  return board;
}

// The panel's free rows as one text, a space for each line's end.
std::string panel_text(const PtyTerminal& terminal) {
  std::string text;
  for (int row = 6; row <= 18; ++row) {
    std::string line = terminal.text(row, 40, 18);
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    if (!line.empty()) {
      text += (text.empty() ? "" : " ") + line;
    }
  }
  return text;
}

// What the start found is told on the screen at once, not only once the
// game is left: a saved round in play in another copy.
TEST(Resume, WhatTheStartFoundIsToldOnTheScreen) {
  PtyTerminal playing;
  playing.start_program({"--game=" + id});
  ASSERT_TRUE(playing.wait_for_text(1, 5, "Kolorwright"));
  playing.type(keys_for(wrong_guess(id_first_code)));
  ASSERT_TRUE(playing.wait_for([&] { return playing.cell(18, 23).text != " "; }));
  playing.settle();
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", playing.data_home()}};
  PtyTerminal other;
  other.start_program({}, options);
  ASSERT_TRUE(other.wait_for([&] {
    return panel_text(other).find("A saved round of 4 pegs and 10 turns is in play in another copy of the game.") !=
           std::string::npos;
  })) << other.screen_text();
  for (PtyTerminal* terminal : {&other, &playing}) {
    terminal->type("\x03");
    EXPECT_TRUE(exited_with(terminal->wait_exit(), 0));
  }
}

// Two copies at the offer of one saved round: the first to answer yes
// plays it; the second is told so in its panel at once, on a new board.
TEST(Resume, TheSecondCopyToAnswerIsToldOnItsScreenAtOnce) {
  PtyTerminal first;
  play_two_turns_and_save(first);
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", first.data_home()}};
  PtyTerminal taking;
  taking.start_program({}, options);
  // One after the other: each start looks at the round's claim.
  ASSERT_TRUE(taking.wait_for_text(21, 1, "Resume it? ([Y]/n) ")) << taking.screen_text();
  PtyTerminal told;
  told.start_program({}, options);
  ASSERT_TRUE(told.wait_for_text(21, 1, "Resume it? ([Y]/n) ")) << told.screen_text();
  taking.type("y");
  ASSERT_TRUE(taking.wait_for([&] { return taking.cell(17, 23).text != " "; })) << taking.screen_text();
  told.type("y");
  // The panel's lines, as the notice wraps in it.
  const std::vector<std::string> notice = {"The saved round", id + " is", "in play in another", "copy of the game."};
  ASSERT_TRUE(told.wait_for([&] {
    for (std::size_t line = 0; line < notice.size(); ++line) {
      if (told.row_text(6 + static_cast<int>(line)).find(notice[line]) == std::string::npos) {
        return false;
      }
    }
    return true;
  })) << told.screen_text();
  told.settle();
  // A new round: its board has no turn yet.
  EXPECT_EQ(told.cell(18, 23).text, " ") << told.screen_text();
  for (PtyTerminal* terminal : {&taking, &told}) {
    terminal->type("\x03");
    EXPECT_TRUE(exited_with(terminal->wait_exit(), 0));
  }
}

// The next start offers the round saved; yes (Enter) draws its board as it
// was and plays on from the third turn.
TEST(Resume, TheNextStartOffersTheRoundAndDrawsItsBoardAsItWas) {
  PtyTerminal first;
  const std::vector<Cell> board = play_two_turns_and_save(first);
  PtyTerminal next;
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", first.data_home()}};
  next.start_program({}, options);
  ASSERT_TRUE(next.wait_for_text(21, 1, "Resume it? ([Y]/n) ")) << next.screen_text();
  EXPECT_NE(next.screen_text().find("A round of 4 pegs"), std::string::npos) << next.screen_text();
  EXPECT_NE(next.screen_text().find("2 turns"), std::string::npos) << next.screen_text();
  next.settle();
  EXPECT_EQ(next.cursor().column, 1 + static_cast<int>(std::string("Resume it? ([Y]/n) ").size()));
  next.press("enter");
  ASSERT_TRUE(next.wait_for([&] { return next.screen_text().find("Game " + id) != std::string::npos; }))
      << next.screen_text();
  next.settle();
  EXPECT_TRUE(same_board(board, board_cells(next))) << next.screen_text();
  next.type(keys_for(id_first_code));
  ASSERT_TRUE(next.wait_for_text(21, 1, "You win!")) << next.screen_text() << next.error_output() << next.wait_exit();
  const std::string log = text_of(first.data_home() + "/kolorwright/rounds");
  EXPECT_NE(log.find(" result=won used=3 "), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(first.data_home() + "/kolorwright/saved/" + id));
}

// No counts the saved round as left, and a new round begins; a key that is
// neither yes nor no answers nothing.
TEST(Resume, NoCountsTheSavedRoundAsLeft) {
  PtyTerminal first;
  play_two_turns_and_save(first);
  PtyTerminal next;
  LaunchOptions options;
  options.environment = {{"XDG_DATA_HOME", first.data_home()}};
  next.start_program({}, options);
  ASSERT_TRUE(next.wait_for_text(21, 1, "Resume it? ([Y]/n) ")) << next.screen_text();
  next.type("?r ");
  next.press("left");
  next.settle(200);
  EXPECT_TRUE(next.wait_for_text(21, 1, "Resume it? ([Y]/n) ")) << next.screen_text();
  EXPECT_EQ(next.screen_text().find("Game " + id), std::string::npos) << next.screen_text();
  next.type("n");
  ASSERT_TRUE(next.wait_for([&] { return next.screen_text().find("Game " + id) == std::string::npos &&
                                         next.screen_text().find("Game ") != std::string::npos; }))
      << next.screen_text();
  next.settle();
  EXPECT_EQ(next.cell(18, 23).text, " ");
  const std::string log = text_of(first.data_home() + "/kolorwright/rounds");
  EXPECT_NE(log.find(" result=left used=2 "), std::string::npos) << log;
  EXPECT_NE(log.find(" id=" + id + " "), std::string::npos) << log;
  next.type("\x03");
  EXPECT_TRUE(exited_with(next.wait_exit(), 0));
}

// A round of the history is drawn as it ended, and the arrows step
// through its turns, the code hidden until the last; then its analysis.
TEST(HistoryScreen, TheBoardStepsThroughTheTurns) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  std::ofstream(terminal.data_home() + "/kolorwright/rounds")
      << "kolorwright rounds 1\n"
      << "2026-12-18T10:00:00Z pegs=4 turns=10 mode=normal result=won used=2 assisted=no date=2026-12-18 "
         "code=RGBY guesses=RRRR,RGBY\n";
  terminal.start_program({"--history=1"});
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 2 of 2: left and right step, q leaves")) << terminal.screen_text();
  terminal.settle();
  // Both turns, and the code revealed: red first.
  EXPECT_NE(terminal.cell(17, 23).text, " ");
  EXPECT_EQ(terminal.cell(1, 23).foreground, terminal.cell(18, 23).foreground);
  terminal.press("left");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 1 of 2")) << terminal.screen_text();
  terminal.settle();
  EXPECT_EQ(terminal.cell(17, 23).text, " ");
  EXPECT_NE(terminal.cell(18, 23).text, " ");
  terminal.press("left");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 0 of 2"));
  terminal.press("right");
  terminal.press("right");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 2 of 2"));
  terminal.type("q");
  // Leaving prints the round's analysis, an exact search from the first
  // guess that the sanitizers on a busy machine slow many times over.
  EXPECT_TRUE(exited_with(terminal.wait_exit(30000), 0));
  EXPECT_TRUE(restored(terminal));
  EXPECT_NE(terminal.output().find("Round 1: won in 2 of 10 turns"), std::string::npos) << terminal.output();
}

}  // namespace

namespace {

// The other side on the screen: the solver's guess on the board, the
// marks typed below it and drawn as they are typed; marks no code fits
// are caught, and a turn chosen is put right.
TEST(MakerScreen, TheSolverGuessesAndTheMarksAreTypedAndCaught) {
  PtyTerminal terminal;
  terminal.start_program({"--maker"});
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 1: 0 red, 0 white. Enter takes; digits, r w, R W"))
      << terminal.screen_text();
  terminal.settle();
  // The solver's first guess stands on the first row.
  EXPECT_NE(terminal.cell(18, 23).text, " ");
  terminal.type("r");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 1: 1 red, 0 white"));
  terminal.settle();
  EXPECT_EQ(terminal.cell(18, 2).text, "X") << terminal.screen_text();
  terminal.type("R");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 1: 0 red, 0 white"));
  terminal.settle();
  EXPECT_EQ(terminal.cell(18, 2).text, " ") << terminal.screen_text();
  // No peg of either guess is in the code: R R G Y, then B B M W leave no
  // colour for it.
  terminal.type("00");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 2: 0 red, 0 white"));
  EXPECT_NE(terminal.screen_text().find("codes fit"), std::string::npos) << terminal.screen_text();
  terminal.type("00");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Wrong marks in turn 2? Left, right choose; Enter takes"))
      << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("cannot"), std::string::npos) << terminal.screen_text();
  terminal.press("left");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Wrong marks in turn 1?"));
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 1: 0 red, 0 white")) << terminal.screen_text();
  terminal.settle();
  EXPECT_EQ(terminal.cell(17, 23).text, " ") << "turn 2 is played again";
  terminal.type("q");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

// The chooser offers only the turns that cannot all be right: R R G Y
// marked as nothing, B B M W as 2 1 and B M W W as nothing leave turns 1
// and 3, and the arrows pass turn 2 by.
TEST(MakerScreen, TheTurnChooserOffersOnlyTheTurnsNamed) {
  PtyTerminal terminal;
  terminal.start_program({"--maker"});
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 1: 0 red, 0 white")) << terminal.screen_text();
  terminal.type("00");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 2: 0 red, 0 white"));
  terminal.type("21");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn 3: 0 red, 0 white"));
  terminal.type("00");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Wrong marks in turn 3?")) << terminal.screen_text();
  terminal.press("left");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Wrong marks in turn 1?")) << terminal.screen_text();
  terminal.type("2");
  terminal.settle();
  EXPECT_TRUE(terminal.wait_for_text(21, 1, "Wrong marks in turn 1?")) << terminal.screen_text();
  terminal.press("right");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Wrong marks in turn 3?")) << terminal.screen_text();
  terminal.type("q");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

}  // namespace

namespace {

// The panel's score at a round's end counts that round: Ann's code broken
// in two guesses shows Ann 2 with the verdict, Bob's in three Bob 3.
TEST(MatchScreen, TheScoreAtARoundsEndCountsIt) {
  PtyTerminal terminal;
  terminal.start_program({"--versus=2"});
  ASSERT_TRUE(begin_named_match(terminal, "Ann", "Bob"));
  const struct {
    const char* maker;
    const char* breaker;
    std::vector<const char*> guesses;
    const char* before;
    const char* after;
  } rounds[] = {{"Ann", "Bob", {"rrrr", "rgby"}, "Ann 0, Bob 0", "Ann 2, Bob 0"},
                {"Bob", "Ann", {"rrrr", "gggg", "rgby"}, "Ann 2, Bob 0", "Ann 2, Bob 3"}};
  for (const auto& round : rounds) {
    ASSERT_TRUE(terminal.wait_for_text(21, 1, std::string(round.maker) + ", your code for " + round.breaker))
        << terminal.screen_text();
    terminal.type("rgby");
    terminal.press("enter");
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Again, to be sure: 0 of 4 typed"));
    terminal.type("rgby");
    terminal.press("enter");
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find(std::string(round.maker) + " makes") !=
                                               std::string::npos; }))
        << terminal.screen_text();
    terminal.settle();
    EXPECT_NE(terminal.screen_text().find(round.before), std::string::npos) << terminal.screen_text();
    for (const char* guess : round.guesses) {
      terminal.type(guess);
    }
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!")) << terminal.screen_text();
    terminal.settle();
    EXPECT_NE(terminal.screen_text().find(round.after), std::string::npos) << terminal.screen_text();
    EXPECT_EQ(terminal.screen_text().find(round.before), std::string::npos) << terminal.screen_text();
    terminal.type("x");
    terminal.settle();
    terminal.type("x");
  }
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

// A match on the screen: the maker's code is typed twice and shown only as
// a count of the pegs typed; the breaker's board starts empty, the panel
// names the seats, and no line is in the log before the round ends.
TEST(MatchScreen, TheCodeIsNeverShownBeforeItsRoundEnds) {
  PtyTerminal terminal;
  terminal.start_program({"--versus=2"});
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Player 1's name (Enter for none): ")) << terminal.screen_text();
  terminal.type("Ann");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Player 2's name"));
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Ann, hints in this match? (y/[N]) "));
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Player 2, hints in this match? (y/[N]) "));
  terminal.type("n");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Ann, your code for Player 2: 0 of 4 typed"));
  terminal.type("rgb");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Ann, your code for Player 2: 3 of 4 typed"));
  terminal.type("y");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Again, to be sure: 0 of 4 typed"));
  terminal.type("rgby");
  terminal.settle();
  for (const char* word : {"red", "green", "blue", "yellow"}) {
    EXPECT_EQ(terminal.screen_text().find(word), std::string::npos) << word << "\n" << terminal.screen_text();
  }
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("Ann makes") != std::string::npos; }))
      << terminal.screen_text();
  terminal.settle();
  EXPECT_NE(terminal.screen_text().find("Player 2 breaks"), std::string::npos);
  EXPECT_EQ(terminal.cell(18, 23).text, " ");
  EXPECT_FALSE(fs::exists(terminal.data_home() + "/kolorwright/rounds"));
  // Hints were not agreed.
  terminal.type("h");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("No hints") != std::string::npos; }));
  terminal.type("rgby");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win!"));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Player 2 makes the next code. Any key goes on", 4000));
  EXPECT_NE(text_of(terminal.data_home() + "/kolorwright/rounds").find(" mode=versus result=won used=1 "),
            std::string::npos);
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

}  // namespace

namespace {

// A whole round of the other side on the screen, in letters: honest marks
// for a code the test keeps, worked out apart from the game, until the
// solver breaks it; then another code typed at the check shows the marks
// it would not have given, each flagged on its turn.
TEST(MakerScreen, AWholeRoundAndTheCheckOfItsMarks) {
  const Code code{PegColor(4), PegColor(4), PegColor(1), PegColor(6)};
  PtyTerminal terminal;
  terminal.start_program({"--maker", "--letters"});
  std::vector<Code> guesses;
  int turn = 0;
  for (; turn < 10; ++turn) {
    ASSERT_TRUE(terminal.wait_for_text(21, 1, "Turn " + std::to_string(turn + 1) + ": 0 red, 0 white"))
        << terminal.screen_text();
    terminal.settle();
    std::string letters;
    for (int peg = 0; peg < 4; ++peg) {
      letters += terminal.cell(18 - turn, 23 + 4 * peg).text;
    }
    const std::optional<Code> guess = pegs_of_letters(letters);
    ASSERT_TRUE(guess) << letters;
    guesses.push_back(*guess);
    const Marks marks = marks_of(markers_by_counting(code, *guess));
    terminal.type(std::to_string(marks.exact) + std::to_string(marks.colour_only));
    terminal.press("enter");
    if (marks.exact == 4) {
      break;
    }
  }
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Check the marks against your code? (y/[N]) ")) << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("Broken in " + std::to_string(turn + 1)), std::string::npos);
  terminal.type("y");
  // Checked against W W W W, the turns whose marks it would not give are
  // flagged, the last one among them.
  terminal.type("wwww");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("the code gives:") != std::string::npos; }))
      << terminal.screen_text();
  terminal.settle();
  const Code other(4, PegColor(6));
  for (std::size_t at = 0; at < guesses.size(); ++at) {
    const bool wrong = marks_of(markers_by_counting(code, guesses[at])) != marks_of(markers_by_counting(other, guesses[at]));
    EXPECT_EQ(terminal.text(18 - static_cast<int>(at), 18, 2) == "!!", wrong) << "turn " << at + 1 << "\n"
                                                                             << terminal.screen_text();
  }
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like to play again?"));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

}  // namespace

namespace {

// On a terminal the list goes through the pager the player set, or, with
// none set and no less to be had, straight to the terminal.
TEST(HistoryScreen, TheListGoesThroughThePager) {
  for (const bool pager_set : {true, false}) {
    PtyTerminal terminal;
    fs::create_directories(terminal.data_home() + "/kolorwright");
    std::ofstream log(terminal.data_home() + "/kolorwright/rounds");
    log << "kolorwright rounds 1\n";
    for (int i = 0; i < 3; ++i) {
      log << "2026-12-1" << i << "T10:00:00Z pegs=4 turns=10 mode=normal result=won used=1 assisted=no date=2026-12-1"
          << i << " code=RGBY guesses=RGBY\n";
    }
    log.close();
    LaunchOptions options;
    if (pager_set) {
      options.environment = {{"PAGER", "sed -n 2p"}};
    } else {
      options.environment = {{"PAGER", std::nullopt}, {"PATH", "/nonexistent"}};
    }
    terminal.start_program({"--history"}, options);
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0)) << terminal.error_output();
    terminal.settle();
    const std::string shown = terminal.screen_text();
    EXPECT_NE(shown.find("      1 2026-12-12 won"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("date") != std::string::npos, !pager_set) << shown;
    EXPECT_EQ(shown.find("2026-12-10") != std::string::npos, !pager_set) << shown;
  }
}

// Ctrl-C reaches the pager and the game alike: the game waits for the pager
// to end before it ends by the signal, so that the pager never runs on with
// the shell reading the same terminal.
TEST(HistoryScreen, AnInterruptWaitsForThePager) {
  PtyTerminal terminal;
  fs::create_directories(terminal.data_home() + "/kolorwright");
  std::ofstream log(terminal.data_home() + "/kolorwright/rounds");
  log << "kolorwright rounds 1\n";
  // More than fills the pipe to the pager, which reads only what it shows.
  for (int i = 0; i < 5000; ++i) {
    log << "2026-12-18T10:00:00Z pegs=4 turns=10 mode=normal result=won used=1 assisted=no date=2026-12-18 "
           "code=RGBY guesses=RGBY\n";
  }
  log.close();
  LaunchOptions options;
  options.environment = {{"PAGER", "less"}, {"LESS", std::nullopt}};
  terminal.start_program({"--history"}, options);
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find("      1 2026-12-18") != std::string::npos; }))
      << terminal.screen_text();
  terminal.settle();
  terminal.type("\x03");
  terminal.settle(300);
  EXPECT_TRUE(terminal.running()) << "the game ended with its pager still on the terminal";
  terminal.type("q");
  const int status = terminal.wait_exit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
}

}  // namespace

namespace {

// A game that leads its session (a terminal's own command, as with xterm -e)
// is in an orphaned process group, whose stop the kernel discards: a Ctrl-Z
// during a match's hidden code entry keeps the terminal in the game's modes,
// and the code typed next is still hidden and taken.
TEST(MatchScreen, ACtrlZThatCannotStopKeepsTheTerminal) {
  PtyTerminal terminal;
  terminal.start_program({"--versus=2"});
  ASSERT_TRUE(begin_named_match(terminal, "Ann", "Bob"));
  terminal.settle();
  terminal.type("\x1a");
  terminal.settle();
  EXPECT_TRUE(terminal.alternate_screen());
  terminal.type("rgby");
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Again, to be sure: 0 of 4 typed")) << terminal.screen_text();
  EXPECT_EQ(terminal.screen_text().find("rgby"), std::string::npos) << terminal.screen_text();
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
