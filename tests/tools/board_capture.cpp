// Prints the screen of a game in progress, read back from a real terminal
// session, for the README. With --check FILE it instead compares that
// capture with the one in FILE and fails when they differ, or when FILE's
// Quick start and How to play do not begin within its first 60 lines.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pty_terminal.h"

namespace {

const std::string begin_mark = "<!-- board capture: made by board_capture -->";
const std::string end_mark = "<!-- end of board capture -->";

struct Capture {
  std::string screen;   // as the terminal shows it
  std::string colours;  // each coloured mark as the initial of its colour
};

std::string trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return line + "\n";
}

Capture capture() {
  PtyTerminal terminal(23, 60);
  // The game ID of the seed 2026: the real program with a known code.
  terminal.start_program({"--game=4-10-00001ZAN"});
  terminal.wait_for_text(1, 5, "Kolorwright");
  int row = 18;
  for (const char* guess : {"rgby", "rrgg", "bymm", "gyrb"}) {
    terminal.type(guess);
    terminal.wait_for([&] { return terminal.cell(row, 35).text == "X"; });
    --row;
  }
  terminal.type("gw");
  terminal.wait_for_text(21, 11, "white");
  terminal.settle();
  Capture result;
  for (int row = 0; row < terminal.rows(); ++row) {
    result.screen += trimmed(terminal.row_text(row));
    std::string line;
    for (int column = 0; column < terminal.columns(); ++column) {
      const Cell cell = terminal.cell(row, column);
      const bool coloured = cell.text == "X" && cell.foreground >= 1 && cell.foreground <= 7;
      line += coloured ? std::string(1, "?rgybmcw"[cell.foreground]) : cell.text;
    }
    result.colours += trimmed(line);
  }
  return result;
}

// One picture: the screen with each coloured mark written as the initial
// of its colour, which the README's words before it name.
std::string block(const Capture& capture) { return begin_mark + "\n```text\n" + capture.colours + "```\n" + end_mark; }

// The README's promise to a reader: the picture, then how to start and how
// to play, within the first screenful.
constexpr int first_screenful = 60;
bool starts_within_the_first_screenful(const std::string& text, std::string& missing) {
  std::istringstream lines(text);
  std::string line;
  bool quick_start = false;
  bool how_to_play = false;
  for (int number = 1; number <= first_screenful && std::getline(lines, line); ++number) {
    quick_start = quick_start || line == "## Quick start";
    how_to_play = how_to_play || line == "## How to play";
  }
  missing = !quick_start ? "## Quick start" : !how_to_play ? "## How to play" : "";
  return missing.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const Capture screen = capture();
  if (argc == 3 && std::string(argv[1]) == "--check") {
    std::ifstream file(argv[2]);
    std::stringstream content;
    content << file.rdbuf();
    if (content.str().find(block(screen)) == std::string::npos) {
      std::cerr << argv[2] << " does not hold the current capture; run scripts/update-readme.\n"
                << "The screen now reads:\n"
                << screen.screen;
      return 1;
    }
    std::string missing;
    if (!starts_within_the_first_screenful(content.str(), missing)) {
      std::cerr << argv[2] << ": \"" << missing << "\" is not within its first " << first_screenful << " lines.\n";
      return 1;
    }
    return 0;
  }
  std::cout << block(screen) << "\n";
  return 0;
}
