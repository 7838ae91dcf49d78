/*
 * Plays the game in a pseudo-terminal and reads its screen cells, raw output and exit status to
 * check the extras around a round: confirming a guess, jumping between fields, legend notes,
 * themes, copying the share block and the comparison with the solver. The rounds come from one
 * fixed game ID, so the secret code is known and a guess can miss or hit on purpose. A test types
 * keys, waits for a text or cell that shows they arrived, and lets the screen settle before
 * reading cells that might still change. Each test starts its own terminal or tmux server, so none
 * depends on another.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game_id.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "solver.h"

namespace {

// A game ID of one setting whose codes are known: they start from state 1.
std::string game_of(int turns) { return "--game=" + format_game_id(GameId{4, turns, 1}); }

// Uses the same state 1 and four pegs as game_of, which makes it the secret of the first round. If
// one of the two changes, the other has to follow.
const Code first_code = codes_of(1, 4, 1)[0];

// Returns once the title is up and the screen is at rest. ASSERT_TRUE leaves a function with a
// plain return, so this one has to be void; a failure ends only this helper, and the calling test
// runs on.
void start(PtyTerminal& terminal, const std::vector<std::string>& arguments, LaunchOptions options = {}) {
  terminal.start_program(arguments, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
}

TEST(Confirm, AWholeGuessWaitsForEnterAndCanStillBeEdited) {
  PtyTerminal terminal;
  start(terminal, {"--confirm", game_of(3)});
  Code guess = wrong_guess(first_code);
  terminal.type(keys_for(guess));
  ASSERT_TRUE(terminal.wait_for_text(22, 2, " Enter takes the guess "));
  terminal.settle();
  // Row 18 takes the round's first guess, with its pegs in columns 23, 27, 31 and 35. The first of
  // them is enough to tell whether the guess was taken.
  EXPECT_EQ(terminal.cell(18, 23).text, " ") << "taken before Enter";
  EXPECT_EQ(terminal.cursor().row, 21);
  EXPECT_EQ(terminal.cursor().column, 37);
  // The last field typed again, then Backspace and another colour.
  terminal.type("w");
  ASSERT_TRUE(terminal.wait_for_text(21, 29, "white"));
  terminal.press("backspace");
  ASSERT_TRUE(terminal.wait_for_text(21, 29, "       "));
  terminal.settle();
  EXPECT_EQ(terminal.text(22, 2, 5), "─────");
  // Yellow is 3 and magenta 5. The one picked differs from the fourth colour typed at first, and
  // neither is the white typed in between, so a leftover of either entry would fail the peg check
  // below.
  guess[3] = guess[3] == 3 ? 5 : 3;
  terminal.type(keys_for({guess[3]}));
  ASSERT_TRUE(terminal.wait_for_text(22, 2, " Enter takes the guess "));
  terminal.press("enter");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
  terminal.settle();
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_TRUE(shows(terminal, 18, 23 + 4 * static_cast<int>(j), "X", true, peg_colour(guess[j])));
  }
  // The hint has given way to the box's border, and the cursor is back in the first field for the
  // second of three turns.
  EXPECT_EQ(terminal.text(22, 2, 5), "─────");
  EXPECT_EQ(terminal.cursor().column, 2);
}

TEST(Keys, HomeAndEndMoveToTheFirstAndTheLastField) {
  PtyTerminal terminal;
  start(terminal, {game_of(3)});
  terminal.type("rg");
  ASSERT_TRUE(terminal.wait_for_text(21, 11, "green"));
  terminal.press("home");
  // The first field holds red by now. The letter replaces it and moves the cursor on one field,
  // while green in the second stays.
  terminal.type("b");
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "blue "));
  terminal.settle();
  EXPECT_EQ(terminal.cursor().column, 11);
  terminal.press("end");
  terminal.settle();
  EXPECT_EQ(terminal.cursor().column, 29);
  // A colour in the last field hands in the guess although the third is empty. The row then reads
  // blue, green, a gap drawn as an X in the default colour, and yellow.
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
  terminal.settle();
  EXPECT_TRUE(shows(terminal, 18, 23, "X", true, blue));
  EXPECT_TRUE(shows(terminal, 18, 27, "X", true, green));
  EXPECT_TRUE(shows(terminal, 18, 31, "X", false, default_colour));
  EXPECT_TRUE(shows(terminal, 18, 35, "X", true, yellow));
}

// Capital keys note a colour in the legend: ruled out in small letters,
// in the code with a star; through a resize, and never into the next round.
TEST(Notes, CycleInTheLegendAndStayForTheRound) {
  PtyTerminal terminal;
  start(terminal, {game_of(1)});
  // Colours start in capitals. A note goes from none to ruled out, to in the code, and back to
  // none, so the three presses of R in this test come full circle.
  terminal.type("R");
  ASSERT_TRUE(terminal.wait_for_text(2, 40, "red, BLUE,"));
  EXPECT_TRUE(shows_text(terminal, 2, 40, "red", false, red));
  // This is the second R but the first B: red moves on to the star while blue is only now ruled
  // out.
  terminal.type("RB");
  ASSERT_TRUE(terminal.wait_for_text(2, 40, "RED*, blue,"));
  EXPECT_TRUE(shows_text(terminal, 2, 40, "RED*", true, red));
  // The legend is compared only after the return to 24 by 80, when it stands at the same cell as
  // before.
  terminal.resize(30, 100);
  terminal.settle();
  terminal.resize(24, 80);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  EXPECT_EQ(terminal.text(2, 40, 11), "RED*, blue,");
  terminal.type("R");
  // The blank at the end matters: without its star the text is one character shorter, and a comma
  // left over from the longer one would show there.
  ASSERT_TRUE(terminal.wait_for_text(2, 40, "RED, blue, "));
  // Noting types nothing, and the guess goes on.
  EXPECT_EQ(terminal.text(21, 2, 7), "       ");
  // The round has a single turn, so one miss ends it.
  terminal.type(keys_for(wrong_guess(first_code)));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  EXPECT_EQ(terminal.text(2, 40, 10), "RED, blue,");
  terminal.type("y");
  ASSERT_TRUE(terminal.wait_for([&] { return new_round_shown(terminal); }));
  terminal.settle();
  // Blue is what proves the notes were dropped. Red had no note left when the round ended, but
  // blue was still ruled out.
  EXPECT_EQ(terminal.text(2, 40, 11), "RED, BLUE, ");
}

// The colours of the white, yellow and red pegs: the usual ones, or the
// colour-blind palette's, fixed by hand.
struct PegColours {
  int white;
  int yellow;
  int red;
};
constexpr PegColours usual_colours{white, yellow, red};
constexpr PegColours colour_blind_colours{254, 220, 160};

// One launch and the look it should give. A true `light` means white and yellow pegs are expected
// on black; `colours` falls back to the usual ones when a case leaves it out.
struct ThemeCase {
  std::string name;
  std::vector<std::string> arguments;
  Environment environment;
  bool light;
  PegColours colours = usual_colours;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ThemeCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.name; }

class Themes : public ::testing::TestWithParam<ThemeCase> {};

// On a light background, white and yellow are drawn on black; the blanks
// between pegs keep the terminal's own ground.
TEST_P(Themes, WhiteAndYellowStayReadable) {
  const ThemeCase& c = GetParam();
  PtyTerminal terminal;
  LaunchOptions options;
  options.environment = c.environment;
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back(game_of(2));
  start(terminal, arguments, options);
  // White, yellow, red and white go to columns 23, 27, 31 and 35. Red is included as the peg whose
  // background must stay the same in both themes.
  terminal.type("wyrw");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 35).text == "X"; }));
  terminal.settle();
  // Here 0 is black and -1 the terminal's own background.
  const int ground = c.light ? 0 : -1;
  EXPECT_EQ(terminal.cell(18, 23).foreground, c.colours.white);
  EXPECT_EQ(terminal.cell(18, 23).background, ground);
  EXPECT_EQ(terminal.cell(18, 27).foreground, c.colours.yellow);
  EXPECT_EQ(terminal.cell(18, 27).background, ground);
  EXPECT_EQ(terminal.cell(18, 31).foreground, c.colours.red);
  EXPECT_EQ(terminal.cell(18, 31).background, -1);
  // These are blanks directly after the first three pegs, where a black background spilling over
  // from a peg would show.
  for (int column : {24, 25, 26, 28, 32}) {
    EXPECT_EQ(terminal.cell(18, column).background, -1) << column;
  }
  // The marks: any white one is on black in the light theme too.
  for (int column : {2, 6, 10, 14}) {
    // Which marks appear depends on the guess and the code, so a column counts only if it holds a
    // white X.
    const Cell mark = terminal.cell(18, column);
    if (mark.text == "X" && mark.foreground == c.colours.white) {
      EXPECT_EQ(mark.background, ground) << column;
    }
  }
}

// COLORFGBG puts the background last: "0;15" and "0;default;15" mean light, "15;0" dark. A nullopt
// gives the variable no value, and the look is then dark unless an option says otherwise.
// --theme=light and --theme=dark outrank the variable. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Themes,
    ::testing::Values(ThemeCase{"dark_by_default", {}, {{"COLORFGBG", std::nullopt}}, false},
                      ThemeCase{"light_asked_for", {"--theme=light"}, {{"COLORFGBG", std::nullopt}}, true},
                      ThemeCase{"light_background_told", {}, {{"COLORFGBG", "0;15"}}, true},
                      ThemeCase{"light_background_told_by_rxvt", {}, {{"COLORFGBG", "0;default;15"}}, true},
                      ThemeCase{"dark_background_told", {}, {{"COLORFGBG", "15;0"}}, false},
                      ThemeCase{"dark_asked_for_over_a_light_background", {"--theme=dark"}, {{"COLORFGBG", "0;15"}},
                                false},
                      // The colour-blind palette's ground follows the
                      // terminal's background.
                      ThemeCase{"colour_blind", {"--theme=colorblind"}, {{"COLORFGBG", std::nullopt}}, false,
                                colour_blind_colours},
                      ThemeCase{"colour_blind_over_a_light_background", {"--theme=colorblind"},
                                {{"COLORFGBG", "0;15"}}, true, colour_blind_colours}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return info.param.name; });

// Collects six bits a digit and emits a byte whenever eight are waiting. For "SGk=", S and G (18
// and 6) give 12 bits: the top eight are 72, 'H', and four remain. With k (36) there are ten,
// which give 105, 'i'; the two left over are dropped.
std::string from_base64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const std::size_t value = digits.find(c);
    // The padding sign is no digit, so it ends the text, as would any other foreign character.
    if (value == std::string::npos) {
      break;
    }
    bits = bits << 6 | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // Bits already emitted stay in `bits` above the unread ones. The shift and the mask cut them
      // off, so nothing has to be cleared between bytes.
      out += static_cast<char>(bits >> count & 0xFF);
    }
  }
  return out;
}

// One surrounding for the game and the bytes expected around the base64 text. With an empty
// `parent` the game is launched directly, otherwise through a shell of that name.
struct CopyCase {
  std::string name;
  Environment environment;
  std::string opening;  // what the clipboard sequence begins with
  std::string closing;
  std::string term = "xterm-256color";
  // The program the game runs under, by name: a shell called so.
  std::string parent = "";
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

// Instantiated below under the prefix Cases, so these tests run as Cases/Copies and do not clash
// with the plain TEST that also uses the name Copies.
class Copies : public ::testing::TestWithParam<CopyCase> {};

// The share blocks reach the terminal's clipboard as they are printed.
TEST_P(Copies, TheShareBlocksGoToTheClipboard) {
  const CopyCase& c = GetParam();
  PtyTerminal terminal(24, 80, c.term);
  LaunchOptions options;
  options.environment = c.environment;
  options.environment.push_back({"LC_ALL", "C"});
  const std::vector<std::string> arguments = {"--copy", "--share-only", game_of(1)};
  if (c.parent.empty()) {
    start(terminal, arguments, options);
  } else {
    // A shell named as the multiplexer, which stays the game's parent.
    const std::string link = terminal.data_home() + "/" + c.parent;
    // The shell is run through this link so that its process goes by the link's name, tmux or
    // screen, rather than sh.
    ASSERT_EQ(symlink("/bin/sh", link.c_str()), 0);
    // After -c and its script, the next argument becomes $0 and the rest "$@", so the script runs
    // the game with its arguments intact. The exit after it keeps the shell from replacing itself
    // with the game, as some shells do for a last command, and passes the game's status on.
    std::vector<std::string> command = {link, "-c", "\"$0\" \"$@\"; exit $?", PtyTerminal::program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    terminal.start_command(command, options);
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.settle();
  }
  terminal.type(keys_for(wrong_guess(first_code)));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("n");
  // The output is searched only after the exit, when the whole of it has been written.
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  const std::string& out = terminal.output();
  const std::size_t start_at = out.find(c.opening);
  ASSERT_NE(start_at, std::string::npos) << ::testing::PrintToString(out);
  // Wrapped for screen only where screen is meant.
  EXPECT_EQ(out.find("\x1bP\x1b]52;") != std::string::npos, c.opening.rfind("\x1bP", 0) == 0)
      << ::testing::PrintToString(out);
  const std::size_t payload = start_at + c.opening.size();
  // Base64 contains neither BEL nor ESC, so the first closing after the payload's start is the
  // right one. Searching from there also skips any earlier bell.
  const std::size_t end_at = out.find(c.closing, payload);
  ASSERT_NE(end_at, std::string::npos);
  const std::string copied = from_base64(out.substr(payload, end_at - payload));
  const std::string header = "Kolorwright " + format_game_id(GameId{4, 1, 1}) + ", 4 pegs: lost 1/1\n";
  EXPECT_EQ(copied.substr(0, header.size()), header) << copied;
  // As printed, where the terminal turns each line end into two bytes.
  std::string printed;
  for (char ch : copied) {
    printed += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  }
  EXPECT_NE(out.find(printed), std::string::npos);
  EXPECT_EQ(terminal.error_output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Copies,
    ::testing::Values(CopyCase{"plain", {{"TMUX", std::nullopt}, {"STY", std::nullopt}}, "\x1b]52;c;", "\a"},
                      CopyCase{"inside_tmux", {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", std::nullopt}},
                               "\x1b]52;c;", "\a"},
                      CopyCase{"inside_screen", {{"TMUX", std::nullopt}, {"STY", "1.pts-0.host"}},
                               "\x1bP\x1b]52;c;", "\a\x1b\\"},
                      // One inside the other: the innermost decides. Its
                      // process, the nearest above the game, where there is
                      // one; else TERM, which tmux alone names tmux.
                      CopyCase{"screen_inside_tmux", {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", "1.pts-0.host"}},
                               "\x1bP\x1b]52;c;", "\a\x1b\\", "screen-256color"},
                      CopyCase{"tmux_inside_screen", {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", "1.pts-0.host"}},
                               "\x1b]52;c;", "\a", "tmux-256color"},
                      CopyCase{"tmux_by_its_process",
                               {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", "1.pts-0.host"}}, "\x1b]52;c;", "\a",
                               "screen", "tmux"},
                      CopyCase{"screen_by_its_process", {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", "1.pts-0.host"}},
                               "\x1bP\x1b]52;c;", "\a\x1b\\", "tmux-256color", "screen"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// What a command prints on its standard output.
std::string output_of(const std::string& command) {
  std::string out;
  // If the pipe cannot be opened the result is empty. The command's exit status is dropped, so
  // callers can judge by the text alone.
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      out.append(buffer, n);
    }
    pclose(pipe);
  }
  return out;
}

// Inside a real tmux whose set-clipboard is on, the share block lands in
// tmux's buffer.
TEST(Copies, TheShareBlockReachesARealTmuxsBuffer) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char folder_name[] = "/tmp/kolorwright-tmux-XXXXXX";
  const std::string folder = mkdtemp(folder_name);
  // A socket of its own and an empty configuration keep this server apart from any tmux the user
  // is running.
  const std::string tmux = "tmux -S " + folder + "/socket -f /dev/null ";
  // A tmux server ends with its last session. This sleeping one keeps it alive whatever becomes of
  // the game's window.
  ASSERT_EQ(std::system((tmux + "new-session -d -s keep -x 80 -y 24 'sleep 60'").c_str()), 0);
  ASSERT_EQ(std::system((tmux + "set -g set-clipboard on").c_str()), 0);
  // The data and configuration folders point into the temporary one, so no real rounds are
  // touched. The sleep holds the window open after the game has ended.
  const std::string game = "env XDG_DATA_HOME=" + folder + " XDG_CONFIG_HOME=" + folder + " LC_ALL=C " +
                           PtyTerminal::program() + " --copy --share-only " + game_of(1) + "; sleep 60";
  ASSERT_EQ(std::system((tmux + "new-window -t keep -n game \"" + game + "\"").c_str()), 0);
  const auto screen_holds = [&](const std::string& text) {
    // Up to 100 looks with a tenth of a second between them: about ten seconds, plus the time the
    // tmux commands take.
    for (int tries = 0; tries < 100; ++tries) {
      if (output_of(tmux + "capture-pane -p -t keep:game").find(text) != std::string::npos) {
        return true;
      }
      usleep(100000);
    }
    return false;
  };
  EXPECT_TRUE(screen_holds("Kolorwright"));
  ASSERT_EQ(std::system((tmux + "send-keys -t keep:game " + keys_for(wrong_guess(first_code))).c_str()), 0);
  EXPECT_TRUE(screen_holds("Would you like"));
  ASSERT_EQ(std::system((tmux + "send-keys -t keep:game n").c_str()), 0);
  const std::string header = "Kolorwright " + format_game_id(GameId{4, 1, 1}) + ", 4 pegs: lost 1/1";
  std::string buffer;
  for (int tries = 0; tries < 100 && buffer.find(header) == std::string::npos; ++tries) {
    usleep(100000);
    // As long as there is no buffer, show-buffer fails with a message, which is discarded; the
    // empty text sends the loop round again.
    buffer = output_of(tmux + "show-buffer 2>/dev/null");
  }
  EXPECT_EQ(buffer.rfind(header, 0), 0U) << buffer;
  // The server goes first, as its socket lies in the folder removed next.
  std::system((tmux + "kill-server").c_str());
  std::system(("rm -rf " + folder).c_str());
}

// At a round's end the panel sets the player's turns beside the solver's.
TEST(Verdict, ThePanelComparesWithTheSolver) {
  const Solver solver(4);
  const int par = solver.turns_to_break(first_code, 3);
  PtyTerminal terminal;
  start(terminal, {game_of(3)});
  // A miss and then the code itself: a win in two turns, hence the "You 2" below.
  terminal.type(keys_for(wrong_guess(first_code)) + keys_for(first_code));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.settle();
  // With three turns in the round, a solver that needs more is shown as ">3" rather than by its
  // number.
  const std::string solver_turns = par > 3 ? ">3" : std::to_string(par);
  // Above the game ID, wherever the bottom rows stand.
  bool shown = false;
  for (int row = 6; row <= 18; ++row) {
    // "You 2, solver " has 14 characters, so a one-digit count is followed by four blanks up to
    // the 19 compared. Leftovers of an earlier text in the panel would fail the match.
    if (terminal.text(row, 40, 19) == ("You 2, solver " + solver_turns + "        ").substr(0, 19)) {
      shown = terminal.text(row + 1, 40, 5) == "Game ";
    }
  }
  EXPECT_TRUE(shown) << terminal.screen_text();
}

}  // namespace
