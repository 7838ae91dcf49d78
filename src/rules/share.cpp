#include "share.h"

#include "solver.h"

std::string share_block(const Round& round, const std::string& label, bool unicode) {
  const char* exact = unicode ? "\u25cf" : "X";        // a filled circle
  const char* colour_only = unicode ? "\u25cb" : "o";  // an empty one
  std::string text = "Kolorwright " + label + ": " + (round.won() ? "won " : "lost ") +
                     std::to_string(round.turns().size()) + "/" +
                     std::to_string(round.settings().max_guesses) + "\n";
  for (const Turn& turn : round.turns()) {
    const Marks marks = marks_of(turn.markers);
    std::string line;
    for (int i = 0; i < marks.exact; ++i) {
      line += exact;
    }
    for (int i = 0; i < marks.colour_only; ++i) {
      line += colour_only;
    }
    text += (line.empty() ? "-" : line) + "\n";
  }
  return text;
}
