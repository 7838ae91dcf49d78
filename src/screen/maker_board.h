#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maker_session.h"
#include "screen.h"

// The other side of the board on the screen: the solver's guesses on the
// board, the player's marks typed below, a turn put right where no code
// fits them, and at the end the marks checked against the code.
class MakerBoard {
 public:
  MakerBoard(Screen& screen, MakerSession& maker) : screen_(screen), maker_(maker) {}

  // A round; false when the player leaves.
  bool play_round();
  // Whether to play another; any key but no does.
  bool ask_play_again();

 private:
  // The solver's guesses and the marks given, the marks being typed on the
  // turn in play, and the question in the input window.
  void draw(const std::optional<Marks>& entered, const std::string& question);
  void end_round();
  // The player's code typed in the guess editor, or nothing when left.
  std::optional<Code> read_code();
  void show_in_panel(const std::string& text);

  Screen& screen_;
  MakerSession& maker_;
  // The turns, counted from 1, whose marks the code shows were wrong.
  std::vector<TurnIndex> flagged_;
};
