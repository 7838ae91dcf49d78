#include "share.h"

#include <utility>

#include "solver.h"

std::string share_block(const Round& round, const std::string& label, bool unicode, bool practice) {
  const char* exact = unicode ? "\u25cf" : "X";        // a filled circle
  const char* colour_only = unicode ? "\u25cb" : "o";  // an empty one
  std::string flags;
  for (const auto& flag : {std::make_pair(round.settings().hard, "hard"), std::make_pair(round.replay(), "replay"),
                           std::make_pair(practice, "practice"), std::make_pair(round.assisted(), "with a hint")}) {
    if (flag.first) {
      flags += (flags.empty() ? " (" : ", ") + std::string(flag.second);
    }
  }
  const Settings& settings = round.settings();
  std::string text = "Kolorwright " + label + ", " + std::to_string(settings.code_length) + " pegs" +
                     settings.variant.named_after_comma() + ": " +
                     (round.won() ? "won " : round.abandoned() ? "left after " : "lost ") +
                     std::to_string(round.turns().size()) + "/" + std::to_string(settings.max_guesses) +
                     (flags.empty() ? "" : flags + ")") + "\n";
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
