#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game.h"
#include "game_id.h"
#include "signals.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "test_session.h"

namespace {

void start_and_wait_for_board(PtyTerminal& terminal, LaunchOptions options = {}) {
  terminal.start_program({}, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright")) << terminal.screen_text();
  terminal.settle();
}

TEST(Signals, OneIgnoredAtTheStartStaysIgnored) {
  PtyTerminal terminal;
  terminal.start_command({"/bin/sh", "-c", "trap '' USR1; exec \"$0\"", PtyTerminal::program()});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  kill(terminal.pid(), SIGUSR1);
  terminal.settle();
  EXPECT_TRUE(terminal.running());
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

// A file-size limit must show as a failed write, not end the game.
TEST(Signals, FileSizeLimitSignalIsIgnored) {
  PtyTerminal terminal;
  start_and_wait_for_board(terminal);
  kill(terminal.pid(), SIGXFSZ);
  terminal.settle();
  EXPECT_TRUE(terminal.running());
  terminal.type("r");
  EXPECT_TRUE(terminal.wait_for_text(21, 2, "red"));
}

// Each handler holds back the other ending signals, so the first decides.
TEST(Signals, TheFirstOfTwoEndingSignalsDecides) {
  for (int run = 0; run < 12; ++run) {
    PtyTerminal terminal;
    start_and_wait_for_board(terminal);
    kill(terminal.pid(), SIGHUP);
    kill(terminal.pid(), SIGINT);
    const int status = terminal.wait_exit();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "run " << run << " " << status;
    EXPECT_TRUE(restored(terminal));
  }
}

void fail_to_draw() { throw std::runtime_error("the board could not be drawn"); }

// No handler can take it past here, not even the test framework's own.
void draw_or_end() noexcept { fail_to_draw(); }

// An exception nobody catches gives the terminal back, then says why, and
// ends as an abort does.
TEST(UnexpectedError, GivesTheTerminalBackAndSaysWhy) {
  PtyTerminal terminal;
  terminal.start_child([] {
    // As the program's entry point sets it.
    std::set_terminate(handle_unexpected_error);
    TestGame game(SecretCode(Code{1, 2, 3, 4}), with_turns(10), LookChoice{});
    draw_or_end();
    return 0;
  });
  const int status = terminal.wait_exit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
  EXPECT_EQ(terminal.error_output(), "kolorwright: ended by an unexpected error: the board could not be drawn\n");
  EXPECT_TRUE(restored(terminal));
}

// Where no alternate screen hides it, the way out leaves the cursor on the
// last row: of the size the terminal has now.
TEST(Signals, WayOutAfterAResizeLeavesTheCursorOnTheNewLastRow) {
  PtyTerminal terminal(24, 80, "linux");
  start_and_wait_for_board(terminal);
  terminal.resize(30, 100);
  terminal.settle();
  kill(terminal.pid(), SIGTERM);
  terminal.wait_exit();
  EXPECT_EQ(terminal.cursor().row, 29);
  EXPECT_EQ(terminal.cursor().column, 0);
  EXPECT_TRUE(restored(terminal));
}

// vt100's description pads with delays such as $<5>; they are timing for
// the library to honour, never text for the terminal.
TEST(Signals, WayOutWritesNoPaddingAsText) {
  PtyTerminal terminal(24, 80, "vt100");
  start_and_wait_for_board(terminal);
  const std::size_t before = terminal.output().size();
  kill(terminal.pid(), SIGTERM);
  terminal.wait_exit();
  const std::string way_out = terminal.output().substr(before);
  EXPECT_FALSE(way_out.empty());
  EXPECT_EQ(way_out.find("$<"), std::string::npos) << way_out;
  EXPECT_TRUE(restored(terminal));
}

// The interrupt arrives the moment curses mode starts to show, while the
// program may still be setting up.
TEST(Signals, InterruptAtTheFirstByteRestoresTheTerminal) {
  for (int run = 0; run < 20; ++run) {
    PtyTerminal terminal;
    terminal.start_program({});
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.bytes_received() > 0; }, 5000));
    kill(terminal.pid(), SIGINT);
    const int status = terminal.wait_exit();
    EXPECT_TRUE(exited_with(status, 0)) << "run " << run << " status " << status;
    EXPECT_TRUE(restored(terminal)) << "run " << run;
  }
}

// Ctrl-C amid a stream of other keys: the reset must reach the terminal
// even though the interrupt character arrives with typed input queued.
TEST(Signals, InterruptAmidAStormOfKeysAlwaysRestores) {
  std::mt19937 random(4242);
  const std::string keys = "rgybmwRGB \t\x1b[D\x1b[C\x7f\x08q?h1";
  for (int run = 0; run < 30; ++run) {
    PtyTerminal terminal;
    terminal.start_program({"-c", "6", "-g", "15"});
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    std::string burst;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      burst += keys[random() % keys.size()];
    }
    terminal.type(burst.substr(0, burst.size() / 2) + "\x03");
    // More interrupts and keys follow while the first is being handled,
    // with the output read meanwhile, as a terminal reads it.
    for (std::size_t i = burst.size() / 2; i < burst.size(); i += 8) {
      terminal.wait_for([] { return false; }, static_cast<int>(random() % 2));
      terminal.type(burst.substr(i, 8) + "\x03");
    }
    const int status = terminal.wait_exit();
    EXPECT_TRUE(exited_with(status, 0)) << "run " << run << " status " << status;
    EXPECT_TRUE(restored(terminal)) << "run " << run;
  }
}

TEST(Signals, ContinueWithoutAStopKeepsTheGameGoing) {
  PtyTerminal terminal;
  start_and_wait_for_board(terminal);
  terminal.type("r");
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "red"));
  kill(terminal.pid(), SIGCONT);
  terminal.settle();
  EXPECT_TRUE(terminal.running());
  terminal.type("g");
  EXPECT_TRUE(terminal.wait_for_text(21, 11, "green"));
  terminal.settle();
  EXPECT_EQ(terminal.cursor().column, 20);
}

// An input that does not block, as another program may leave a shared
// terminal, waits for keys instead of ending the game.
TEST(Signals, NonBlockingInputIsAWaitNotAnEnd) {
  PtyTerminal terminal;
  terminal.start_child([] {
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    return play_session(SecretCode(4, 1), with_turns(10), LookChoice{});
  });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle(300);
  ASSERT_TRUE(terminal.running()) << terminal.error_output();
  terminal.type("r");
  EXPECT_TRUE(terminal.wait_for_text(21, 2, "red")) << terminal.error_output() << terminal.screen_text();
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_LT(terminal.cpu_seconds(), 0.5);
}

// Once the game has given the terminal back and prints its analysis, an
// ending signal sends the terminal no reset: it would move the cursor over
// the printed text, or enter the board's screen again.
TEST(Signals, AfterTheGameEndsASignalSendsTheTerminalNothing) {
  PtyTerminal terminal;
  terminal.start_child([] {
    const int status = play_session(SecretCode(4, 1), with_turns(1), LookChoice{});
    std::fputs("the analysis is printed\n", stdout);
    std::fflush(stdout);
    raise(SIGTERM);
    return status;
  });
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type(keys_for(wrong_guess(codes_of(1, 4, 1)[0])));
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("n");
  const int status = terminal.wait_exit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  const std::string& out = terminal.output();
  const std::size_t printed = out.find("the analysis is printed");
  ASSERT_NE(printed, std::string::npos);
  EXPECT_EQ(out.find('\x1b', printed), std::string::npos) << ::testing::PrintToString(out.substr(printed));
  EXPECT_TRUE(restored(terminal));
}

class Stopped : public ::testing::Test {
 protected:
  void SetUp() override {
    // A known code, which none of the guesses typed here is.
    terminal.start_program({"--game=" + format_game_id(GameId{4, 10, 1})}, LaunchOptions{false, false, true});
    job = terminal.job();
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type("r");
    ASSERT_TRUE(terminal.wait_for_text(21, 2, "red"));
    terminal.settle();
  }

  ::testing::AssertionResult stop() {
    terminal.type("\x1a");
    return stop_seen();
  }

  ::testing::AssertionResult stop_seen() {
    if (!terminal.wait_for([&] { return process_state_is(job, "T"); })) {
      return ::testing::AssertionFailure() << "did not stop";
    }
    terminal.settle();
    return restored(terminal);
  }

  // The board, its frame that many rows and columns in.
  ::testing::AssertionResult resume(int top = 0, int left = 0) {
    kill(-job, SIGCONT);
    if (!terminal.wait_for(
            [&] { return terminal.alternate_screen() && terminal.text(top + 1, left + 5, 11) == "Kolorwright"; })) {
      return ::testing::AssertionFailure() << "no board after the continue\n" << terminal.screen_text();
    }
    terminal.settle();
    return ::testing::AssertionSuccess();
  }

  PtyTerminal terminal{24, 80};
  pid_t job = -1;
};

// The terminal leaves keypad mode at the stop; the arrows the terminal
// then sends are only known to curses once keypad mode is back.
TEST_F(Stopped, ArrowKeysWorkAfterAResume) {
  ASSERT_TRUE(stop());
  ASSERT_TRUE(resume());
  EXPECT_EQ(terminal.text(21, 2, 3), "red");
  terminal.press_as_terminal("left");
  terminal.settle();
  EXPECT_EQ(terminal.cursor().column, 2);
  terminal.type("g");
  EXPECT_TRUE(terminal.wait_for_text(21, 2, "green"));
}

// A Ctrl-Z typed while the screen is being drawn stops the game too, even
// when the drawing waits on a terminal that reads slowly.
TEST_F(Stopped, CtrlZDuringADrawStops) {
  // Repaints, unread, until the game waits to write one.
  bool blocked = false;
  for (int repaints = 0; repaints < 400 && !blocked; ++repaints) {
    terminal.type("\x0c");
    for (int wait = 0; wait < 20 && !blocked; ++wait) {
      usleep(1000);
      blocked = blocked_writing(job);
    }
  }
  ASSERT_TRUE(blocked);
  terminal.type("\x1a");
  ASSERT_TRUE(stop_seen());
  ASSERT_TRUE(resume());
  EXPECT_EQ(terminal.text(21, 2, 3), "red");
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

TEST_F(Stopped, ResizeWhileStoppedIsSeenOnResume) {
  ASSERT_TRUE(stop());
  // Larger by ten columns and three rows: the board's 60 columns stand in
  // the middle of 90, 15 in, and its frame of 24 rows one row down.
  terminal.resize(27, 90);
  ASSERT_TRUE(resume(1, 15));
  EXPECT_EQ(terminal.text(1 + 21, 15 + 2, 3), "red");
  EXPECT_EQ(terminal.cursor().row, 1 + 21);
  EXPECT_EQ(terminal.cursor().column, 15 + 11);
  // Nothing beside the board: the old screen was cleared for the new size.
  for (int row = 0; row < 27; ++row) {
    EXPECT_EQ(terminal.text(row, 0, 15), std::string(15, ' ')) << row;
    EXPECT_EQ(terminal.text(row, 15 + 60, 15), std::string(15, ' ')) << row;
  }
}

// Every stop gives the terminal back and every continue takes it again,
// however close together the stops come. Two Ctrl-Z that reach the game
// before it runs are one signal; one that comes while the first is handled
// stops it again after the continue.
TEST_F(Stopped, StormOfStopsAndContinues) {
  std::mt19937 random(77);
  for (int cycle = 0; cycle < 10; ++cycle) {
    terminal.type("\x1a");
    if (random() % 2 == 0) {
      usleep(static_cast<useconds_t>(random() % 3000));
      terminal.type("\x1a");
    }
    ASSERT_TRUE(terminal.wait_for([&] { return process_state_is(job, "T"); })) << "cycle " << cycle;
    for (int stops = 0; process_state_is(job, "T"); ++stops) {
      ASSERT_LT(stops, 3) << "cycle " << cycle;
      terminal.settle();
      ASSERT_TRUE(restored(terminal)) << "cycle " << cycle;
      kill(-job, SIGCONT);
      terminal.wait_for([&] {
        return process_state_is(job, "T") ||
               (terminal.alternate_screen() && terminal.text(1, 5, 11) == "Kolorwright");
      });
      terminal.settle(100);
    }
    ASSERT_TRUE(terminal.alternate_screen()) << "cycle " << cycle;
    ASSERT_EQ(terminal.text(1, 5, 11), "Kolorwright") << "cycle " << cycle << "\n" << terminal.screen_text();
    ASSERT_EQ(terminal.text(21, 2, 3), "red") << "cycle " << cycle;
  }
  terminal.type("\x03");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

TEST_F(Stopped, TwoQuickStopsAtThePromptThenNo) {
  terminal.type("rrr");
  for (int turn = 1; turn < 10; ++turn) {
    terminal.type("gwgw");
  }
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 6000)) << terminal.screen_text();
  terminal.settle();
  terminal.type("\x1a\x1a");
  ASSERT_TRUE(terminal.wait_for([&] { return process_state_is(job, "T"); }));
  terminal.settle();
  EXPECT_TRUE(restored(terminal));
  ASSERT_TRUE(resume());
  // The second stop may come after the continue.
  if (process_state_is(job, "T")) {
    ASSERT_TRUE(resume());
  }
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
}

// The game's process in the job's group, under the wrapper that leads it.
pid_t game_under(pid_t job) {
  std::ifstream children("/proc/" + std::to_string(job) + "/task/" + std::to_string(job) + "/children");
  pid_t game = -1;
  children >> game;
  return game;
}

// Under a wrapper shell the wrapper stops at the Ctrl-Z at once, and the
// shell takes the terminal back while the game is still giving it back:
// the game must neither draw over the shell's line nor stay stopped at
// "fg". The race goes either way: a few rounds of it.
TEST(StoppedUnderAWrapper, FgContinuesTheGame) {
  PtyTerminal terminal;
  LaunchOptions options;
  options.job_control = true;
  options.shell_takes_terminal = true;
  terminal.start_command({"/bin/sh", "-c", "\"$0\" \"$1\"; echo done", PtyTerminal::program(),
                          "--game=" + format_game_id(GameId{4, 10, 1})},
                         options);
  const pid_t job = terminal.job();
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  const pid_t game = game_under(job);
  ASSERT_GT(game, 0);
  terminal.type("r");
  ASSERT_TRUE(terminal.wait_for_text(21, 2, "red"));
  terminal.settle();
  for (int cycle = 0; cycle < 6; ++cycle) {
    terminal.type("\x1a");
    ASSERT_TRUE(terminal.wait_for([&] {
      return process_state_is(game, "T") && terminal.screen_text().find("[1]+  Stopped") != std::string::npos;
    })) << "cycle " << cycle << "\n" << terminal.screen_text();
    // Whichever came first, the game's reset or the shell's line, the line
    // stays; a game that found the terminal taken leaves it as it is.
    terminal.settle(300);
    EXPECT_NE(terminal.screen_text().find("[1]+  Stopped"), std::string::npos) << "cycle " << cycle << "\n"
                                                                               << terminal.screen_text();
    terminal.type("fg\r");
    ASSERT_TRUE(terminal.wait_for([&] {
      return terminal.alternate_screen() && terminal.text(1, 5, 11) == "Kolorwright" && !process_state_is(game, "T");
    })) << "cycle " << cycle << "\n" << terminal.screen_text();
    terminal.settle();
    ASSERT_EQ(terminal.text(21, 2, 3), "red") << "cycle " << cycle;
  }
  // Leaving by its own key: an interrupt would end the wrapper too.
  terminal.type("qy");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_NE(terminal.output().find("done"), std::string::npos);
  EXPECT_TRUE(restored(terminal));
}

}  // namespace
