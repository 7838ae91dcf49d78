// Prints the screen of a game in progress, read back from a real terminal
// session, for the README. With --check FILE it instead compares that
// capture with the one in FILE and fails when they differ.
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

std::string block(const Capture& capture) {
  return begin_mark + "\n```text\n" + capture.screen + "```\n\n" +
         "The same screen with each coloured mark written as the initial of its colour "
         "(r red, g green, y yellow, b blue, m magenta, w white):\n\n```text\n" +
         capture.colours + "```\n" + end_mark;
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
    return 0;
  }
  std::cout << block(screen) << "\n";
  return 0;
}
