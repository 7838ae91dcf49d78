#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pegs.h"
#include "pegs_printing.h"
#include "secret_code.h"
#include "settings.h"
#include "pty_terminal.h"

// The design's game with this many turns.
inline Settings with_turns(int max_guesses) {
  return Settings{Settings::default_code_length, max_guesses, false};
}

// Keeps a child's screen as drawn until a key comes: a plain read, since
// the game reads keys only in its own flow.
inline void wait_for_a_key() {
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
}

// Colour indexes as the terminal receives them.
inline constexpr int default_colour = -1;
inline constexpr int red = 1;
inline constexpr int green = 2;
inline constexpr int yellow = 3;
inline constexpr int blue = 4;
inline constexpr int magenta = 5;
inline constexpr int white = 7;

// The terminal colour of a peg value: pairs 1 to 5 keep their number, pair
// 6 is white.
inline int peg_colour(PegColor peg) { return peg.number() == 6 ? white : peg.number(); }

inline ::testing::AssertionResult shows(const PtyTerminal& terminal, int row, int column,
                                        const std::string& text, bool bold, int colour) {
  const Cell cell = terminal.cell(row, column);
  if (cell.text == text && cell.bold == bold && cell.foreground == colour) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << row << ", " << column << ") shows '" << cell.text << "' bold " << cell.bold
         << " colour " << cell.foreground << "; expected '" << text << "' bold " << bold
         << " colour " << colour << "\n"
         << terminal.screen_text();
}

// A run of cells with the same attributes.
inline ::testing::AssertionResult shows_text(const PtyTerminal& terminal, int row, int column,
                                             const std::string& text, bool bold, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto result = shows(terminal, row, column + static_cast<int>(i), std::string(1, text[i]), bold,
                        colour);
    if (!result) {
      return result << "in '" << text << "'";
    }
  }
  return ::testing::AssertionSuccess();
}

inline std::string guess_text(const Guess& guess) {
  std::string text;
  for (PegColor entry : guess) {
    text += (text.empty() ? "" : " ") + std::to_string(entry.number());
  }
  return text;
}

// The key that types a peg value into the guess editor.
inline std::string colour_key(PegColor peg) { return std::string(1, "?rgybmw"[peg.number()]); }

inline std::string keys_for(const Code& code) {
  std::string keys;
  for (PegColor peg : code) {
    keys += colour_key(peg);
  }
  return keys;
}

// A guess that is surely wrong: every peg one colour on.
inline Code wrong_guess(Code code) {
  for (PegColor& peg : code) {
    peg = peg.number() % 6 + 1;
  }
  return code;
}

// The terminal as the program found it: the same modes, the alternate screen
// left and the cursor shown.
inline ::testing::AssertionResult restored(const PtyTerminal& terminal) {
  if (!same_modes(terminal.modes_before(), terminal.modes_now())) {
    return ::testing::AssertionFailure() << "the terminal modes differ from those before the start";
  }
  if (terminal.alternate_screen()) {
    return ::testing::AssertionFailure() << "the alternate screen is still shown";
  }
  if (!terminal.cursor().visible) {
    return ::testing::AssertionFailure() << "the cursor is hidden";
  }
  // Bracketed paste off again, as xterm's switch writes it: the last switch
  // the program sent is the one that turns it off.
  const std::string& out = terminal.output();
  const std::size_t paste_on = out.rfind("\x1b[?2004h");
  if (paste_on != std::string::npos) {
    const std::size_t paste_off = out.rfind("\x1b[?2004l");
    if (paste_off == std::string::npos || paste_off < paste_on) {
      return ::testing::AssertionFailure() << "bracketed paste is still on";
    }
  }
  // The keypad's transmit mode left: arrows are the shell's again.
  if (terminal.arrow_bytes("left") != "\x1b[D") {
    return ::testing::AssertionFailure() << "the cursor keys are still in the application mode";
  }
  return ::testing::AssertionSuccess();
}

// A match of --versus on the screen begun by two named players, each
// answering no to hints, up to the first maker's code entry.
inline ::testing::AssertionResult begin_named_match(PtyTerminal& terminal, const std::string& first,
                                                    const std::string& second) {
  const std::vector<std::pair<std::string, std::string>> questions = {
      {"Player 1's name (Enter for none): ", first}, {"Player 2's name", second},
      {first + ", hints in this match? (y/[N]) ", "n"}, {second + ", hints in this match? (y/[N]) ", "n"}};
  for (const auto& [question, answer] : questions) {
    if (!terminal.wait_for_text(21, 1, question)) {
      return ::testing::AssertionFailure() << "no '" << question << "' in\n" << terminal.screen_text();
    }
    terminal.type(answer);
    if (answer != "n") {
      terminal.press("enter");
    }
  }
  if (!terminal.wait_for_text(21, 1, first + ", your code for " + second)) {
    return ::testing::AssertionFailure() << "no code entry in\n" << terminal.screen_text();
  }
  return ::testing::AssertionSuccess();
}

// A new round on the screen: the code hidden again at the column given, and
// the last round's question gone from the input window.
inline bool new_round_shown(const PtyTerminal& terminal, int code_column = 23) {
  return !terminal.cell(1, code_column).bold && terminal.text(21, 1, 5) == "     ";
}

// The codes a seeded game draws, round after round.
inline std::vector<Code> codes_of(std::uint32_t seed, int length, int rounds) {
  SecretCode code(length, seed);
  std::vector<Code> codes;
  for (int round = 0; round < rounds; ++round) {
    code.generate();
    codes.push_back(code.pegs());
  }
  return codes;
}

// The real program with the first two fields of its first guess typed.
inline void start_with_two_fields(PtyTerminal& terminal) {
  terminal.start_program({});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("rg");
  ASSERT_TRUE(terminal.wait_for_text(21, 11, "green"));
}

// The real program with one turn scored and two fields of the next guess
// typed. The first guess skips a field, so it cannot win the round.
inline void start_mid_guess(PtyTerminal& terminal, LaunchOptions options = {}) {
  terminal.start_program({"-g", "12"}, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("mwy");
  terminal.press("right");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.cell(18, 23).text == "X"; }));
  terminal.type("rg");
  ASSERT_TRUE(terminal.wait_for_text(21, 11, "green"));
  terminal.settle();
}

// The real program with one turn, so that a guess of rgby ends the round;
// returns once the play-again question shows.
inline void play_one_turn_to_the_question(PtyTerminal& terminal) {
  terminal.start_program({"-g", "1"});
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.type("rgby");
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
}

inline bool exited_with(int status, int code) {
  return WIFEXITED(status) && WEXITSTATUS(status) == code;
}
