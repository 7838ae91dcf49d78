/*
 * Plays the program in a pseudo-terminal and checks its help window, the question q asks, and the
 * text of --help and --version. The screen tests mostly start from start_mid_guess, which leaves a
 * guess half typed, then send keys and read the screen back. A snapshot from screen_cells taken
 * before a window or question opens is compared by same_cells after it closes, which shows that
 * the board came back as it was. Tests wait for a condition or call settle() before they compare,
 * so that a repaint is not caught halfway.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

std::vector<Cell> screen_cells(const PtyTerminal& terminal) {
  std::vector<Cell> cells;
  for (int row = 0; row < terminal.rows(); ++row) {
    for (int column = 0; column < terminal.columns(); ++column) {
      cells.push_back(terminal.cell(row, column));
    }
  }
  return cells;
}

::testing::AssertionResult same_cells(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  // The loop below indexes b by the length of a, so snapshots of different sizes have to be turned
  // away first.
  if (a.size() != b.size()) {
    return ::testing::AssertionFailure() << "sizes differ";
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].text != b[i].text || a[i].bold != b[i].bold || a[i].foreground != b[i].foreground) {
      return ::testing::AssertionFailure() << "cell " << i << " was '" << a[i].text << "', now '"
                                           << b[i].text << "'";
    }
  }
  return ::testing::AssertionSuccess();
}

// Both the title and the closing line must be there, so a half-drawn help does not count as shown.
// The negated form turns true as soon as either is gone, perhaps before the board is fully
// repainted, so settle before comparing cells after it.
bool help_is_shown(const PtyTerminal& terminal) {
  return terminal.screen_text().find("Kolorwright help") != std::string::npos &&
         terminal.screen_text().find("Any key closes this help.") != std::string::npos;
}

TEST(Help, HintInTheInfoWindowsLastRow) {
  PtyTerminal terminal;
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(18, 40, "Press ? for help"));
  EXPECT_TRUE(shows_text(terminal, 18, 40, "Press ? for help", false, default_colour));
}

struct HelpKeyCase {
  std::string open;
  std::string close;
};

// GoogleTest finds this by argument type and uses it to print the parameter of a failing case.
void PrintTo(const HelpKeyCase& c, std::ostream* out) { *out << c.open << " then " << c.close; }

class HelpKeys : public ::testing::TestWithParam<HelpKeyCase> {};

// The help opens over the board, within 60x23, and the key that closes it
// is taken for nothing: the guess and the cursor are as they were. A key
// that sends a sequence (keypad 1 ends in "q" under xterm) closes it whole.
TEST_P(HelpKeys, OpenOverTheBoardAndCloseOnAnyKey) {
  // 23 rows by 60 columns is the smallest size the board accepts, so the help has no spare room
  // here.
  PtyTerminal terminal(23, 60);
  start_mid_guess(terminal);
  const std::vector<Cell> before = screen_cells(terminal);
  terminal.press(GetParam().open);
  ASSERT_TRUE(terminal.wait_for([&] { return help_is_shown(terminal); })) << terminal.screen_text();
  terminal.settle();
  EXPECT_NE(terminal.screen_text().find("code R R G B, guess R G R R: 1 red X, 2 white X"),
            std::string::npos)
      << terminal.screen_text();
  EXPECT_NE(terminal.screen_text().find("Now: 4 pegs, 12 turns, 6 colors"), std::string::npos);
  terminal.press(GetParam().close);
  terminal.settle();
  EXPECT_FALSE(help_is_shown(terminal));
  EXPECT_TRUE(same_cells(before, screen_cells(terminal)));
  // Column 20 is the third field: the fields start 9 columns apart, at 2, 11 and 20, and the first
  // two are already filled.
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 20);
  // Completes the guess as red, green, blue, yellow. Had a closing "b" reached the editor as well,
  // it would have filled the third field, and the row would read red, green, blue, blue.
  terminal.type("by");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(17, 35).text == "X"; }));
  const int colours[] = {red, green, blue, yellow};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(shows(terminal, 17, 23 + 4 * i, "X", true, colours[i]));
  }
}

// The closing keys are ones that would do harm if they leaked: "b" enters blue, and a stray "q"
// from the keypad sequence would ask about leaving.
INSTANTIATE_TEST_SUITE_P(Keys, HelpKeys,
                         ::testing::Values(HelpKeyCase{"?", "b"}, HelpKeyCase{"f1", "b"},
                                           HelpKeyCase{"?", "keypad 1"}));

// Escape closes the help at once, not after curses' second of waiting for
// the rest of a sequence; a player's own ESCDELAY is kept.
TEST(Help, EscapeClosesItAtOnceUnlessThePlayerSetADelay) {
  for (const bool delay_set : {false, true}) {
    PtyTerminal terminal;
    LaunchOptions options;
    if (delay_set) {
      options.environment = {{"ESCDELAY", "3000"}};
    }
    terminal.start_program({}, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type("?");
    ASSERT_TRUE(terminal.wait_for([&] { return help_is_shown(terminal); }));
    terminal.type("\x1b");
    // Well below curses' own second, and the player's three.
    const bool closed = terminal.wait_for([&] { return !help_is_shown(terminal); }, 700);
    // After 700 ms the help must be gone by default, but still open with a delay of 3000 ms, where
    // a lone Escape may yet be the start of a sequence.
    EXPECT_EQ(closed, !delay_set);
    // With the delay set, about 2300 ms of it remain, well within these 5000.
    EXPECT_TRUE(terminal.wait_for([&] { return !help_is_shown(terminal); }, 5000));
    terminal.type("\x03");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  }
}

TEST(Help, SurvivesAResize) {
  PtyTerminal terminal(24, 80);
  start_mid_guess(terminal);
  const std::vector<Cell> before = screen_cells(terminal);
  terminal.type("?");
  ASSERT_TRUE(terminal.wait_for([&] { return help_is_shown(terminal); }));
  // Too small for the board. Settling before growing again lets the game handle this size;
  // otherwise it might see just the final one.
  terminal.resize(15, 40);
  terminal.settle();
  terminal.resize(24, 80);
  terminal.settle();
  EXPECT_TRUE(help_is_shown(terminal)) << terminal.screen_text();
  terminal.type("x");
  terminal.settle();
  EXPECT_TRUE(same_cells(before, screen_cells(terminal)));
  EXPECT_EQ(terminal.cursor().column, 20);
}

TEST(Help, SurvivesASuspend) {
  PtyTerminal terminal(24, 80);
  start_mid_guess(terminal, LaunchOptions{false, false, true});
  const pid_t job = terminal.job();
  terminal.type("?");
  ASSERT_TRUE(terminal.wait_for([&] { return help_is_shown(terminal); }));
  terminal.type("\x1a");
  // State T means the job is stopped. The terminal is checked after that, when the program can
  // write nothing more.
  ASSERT_TRUE(terminal.wait_for([&] { return process_state_is(job, "T"); }));
  terminal.settle();
  EXPECT_TRUE(restored(terminal));
  // A negative number signals the whole process group. No key is sent before the help is awaited,
  // so it must be redrawn by the continue itself.
  kill(-job, SIGCONT);
  ASSERT_TRUE(terminal.wait_for([&] { return help_is_shown(terminal); })) << terminal.screen_text();
  terminal.type("x");
  ASSERT_TRUE(terminal.wait_for([&] { return !help_is_shown(terminal); }));
  terminal.settle();
  EXPECT_EQ(terminal.text(21, 2, 3), "red");
  EXPECT_EQ(terminal.cursor().column, 20);
}

// The saved field matters only when leaves is true; otherwise the test never reads it.
struct LeaveCase {
  std::string answer;
  bool leaves;
  bool saved;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.answer; }

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

// A file that cannot be opened gives an empty string, so a log that was never written reads as one
// without records.
std::string file_text(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Once a guess is taken, q asks whether to save the round for later or give
// it up: s keeps it on disk and records nothing, g records it as left, and
// any other key gives the guess back as it was drawn.
TEST_P(Leaving, QAsksWhetherToSaveOrGiveUp) {
  PtyTerminal terminal(24, 80);
  start_mid_guess(terminal);
  const std::vector<Cell> before = screen_cells(terminal);
  terminal.type("q");
  const std::string question = "Save this round for later, give up, or go on? (s/g/[N]) ";
  ASSERT_TRUE(terminal.wait_for_text(21, 1, question));
  terminal.settle();
  // The question starts at column 1 and is 56 characters long with its trailing space, so the
  // cursor waits at column 57.
  EXPECT_EQ(terminal.cursor().column, 1 + static_cast<int>(question.size()));
  terminal.press(GetParam().answer);
  const std::string saved_folder = terminal.data_home() + "/kolorwright/saved";
  if (GetParam().leaves) {
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
    EXPECT_TRUE(restored(terminal));
    const std::string log = file_text(terminal.data_home() + "/kolorwright/rounds");
    // With an error code, a missing folder gives an empty iteration instead of an exception, and
    // any_saved stays false.
    std::error_code no_folder;
    bool any_saved = false;
    for (const auto& entry : std::filesystem::directory_iterator(saved_folder, no_folder)) {
      // A lock file may be in the folder without any round being saved, so it does not count.
      any_saved = any_saved || entry.path().extension() != ".lock";
    }
    EXPECT_EQ(any_saved, GetParam().saved);
    // The two outcomes exclude each other: a saved round must not be logged as left, and one given
    // up must be.
    EXPECT_EQ(log.find("result=left") != std::string::npos, !GetParam().saved) << log;
    EXPECT_EQ(terminal.error_output(),
              GetParam().saved ? "kolorwright: the round in play is saved; the next start of this setting offers it\n"
                               : "");
    // The program has ended here, while the checks below need it running.
    return;
  }
  terminal.settle();
  EXPECT_TRUE(terminal.running());
  EXPECT_TRUE(same_cells(before, screen_cells(terminal)));
  EXPECT_EQ(terminal.cursor().column, 20);
}

// "y" is among the answers that go on: it is no consent to leave, so a habitual yes does not lose
// the round.
INSTANTIATE_TEST_SUITE_P(Answers, Leaving,
                         ::testing::Values(LeaveCase{"s", true, true}, LeaveCase{"g", true, false},
                                           LeaveCase{"n", false, false}, LeaveCase{"y", false, false}));

TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero) {
  PtyTerminal terminal;
  terminal.start_program({"--help"});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_EQ(terminal.error_output(), "");
  const std::string& out = terminal.output();
  for (const char* part : {"Kolorwright: break a hidden code", "-c, --code-length=N",
                           "-g, --guesses=N", "--letters", "--color=WHEN", "--version", "? or F1",
                           "NO_COLOR", "TERM"}) {
    EXPECT_NE(out.find(part), std::string::npos) << part;
  }
  EXPECT_TRUE(restored(terminal));
}

// The keys it lists are those of the colours in play.
TEST(CommandLine, HelpNamesTheKeysOfTheVariant) {
  // The flag switches two things together: eight colours with blanks, or three colours without.
  for (const bool eight : {false, true}) {
    PtyTerminal terminal;
    terminal.start_program(eight ? std::vector<std::string>{"--colors=8", "--blanks", "--help"}
                                 : std::vector<std::string>{"--colors=3", "--help"});
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
    const std::string& out = terminal.output();
    // The descriptions line up at column 23 in both variants: 17 characters of keys and 6 spaces,
    // or 7 and 16. The carriage return comes from the terminal, which turns each newline into
    // "\r\n".
    EXPECT_NE(out.find(eight ? "  r g y b m w c o      red, green, yellow, blue, magenta, white, cyan or\r\n"
                             : "  r g y" + std::string(16, ' ') + "red, green or yellow in the current field"),
              std::string::npos)
        << out;
    // The Space key is listed only where blanks are allowed.
    EXPECT_EQ(out.find("  Space   ") != std::string::npos, eight) << out;
    EXPECT_NE(out.find(eight ? "  R G Y B M W C O      note a color" : "  R G Y" + std::string(16, ' ') + "note a color"),
              std::string::npos)
        << out;
  }
}

TEST(CommandLine, VersionIsTheProgramsNameAndVersion) {
  PtyTerminal terminal;
  terminal.start_program({"--version"});
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  // The version macro must be a string literal, since it is joined to its neighbours at compile
  // time. Comparing the whole output also rules out any extra text.
  EXPECT_EQ(terminal.output(), "kolorwright " KOLORWRIGHT_VERSION "\r\n");
}

}  // namespace
