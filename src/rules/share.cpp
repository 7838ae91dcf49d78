/*
 * Builds the two shareable texts of a round, one in symbols and one in words. Both start with
 * share_heading, then walk the turns in order, reduce each turn's markers to counts with marks_of
 * and add one line. Only those counts are taken from a turn, so its guess stays out of the text.
 */
#include "share.h"

#include <utility>

#include "solver.h"

namespace {

// The block's first line: what was played and how it went, with no mark.
std::string share_heading(const Round& round, const std::string& label, bool practice) {
  // The first flag opens the bracket, later ones follow a comma, and the return below closes it:
  // hard and assisted give (hard, with help).
  std::string flags;
  for (const auto& flag : {std::make_pair(round.settings().hard, "hard"), std::make_pair(round.replay(), "replay"),
                           std::make_pair(practice, "practice"), std::make_pair(round.assisted(), "with help")}) {
    if (flag.first) {
      flags += (flags.empty() ? " (" : ", ") + std::string(flag.second);
    }
  }
  const Settings& settings = round.settings();
  // A round neither won nor abandoned reads as lost. The figure is turns taken over turns allowed,
  // as in won 5/10.
  return "Kolorwright " + label + ", " + std::to_string(settings.code_length) + " pegs" +
         settings.variant.named_after_comma() + ": " +
         (round.won() ? "won " : round.abandoned() ? "left after " : "lost ") +
         std::to_string(round.turns().size()) + "/" + std::to_string(settings.max_guesses) +
         (flags.empty() ? "" : flags + ")") + "\n";
}

std::string counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string share_block(const Round& round, const std::string& label, bool unicode, bool practice) {
  const char* exact = unicode ? "\u25cf" : "X";        // a filled circle
  const char* colour_only = unicode ? "\u25cb" : "o";  // an empty one
  std::string text = share_heading(round, label, practice);
  for (const Turn& turn : round.turns()) {
    const Marks marks = marks_of(turn.markers);
    std::string line;
    for (int i = 0; i < marks.exact; ++i) {
      line += exact;
    }
    for (int i = 0; i < marks.colour_only; ++i) {
      line += colour_only;
    }
    // A turn without marks still gets a line, so the lines keep count of the turns.
    text += (line.empty() ? "-" : line) + "\n";
  }
  return text;
}

std::string share_block_in_words(const Round& round, const std::string& label, bool practice) {
  std::string text = share_heading(round, label, practice);
  int number = 0;
  for (const Turn& turn : round.turns()) {
    const Marks marks = marks_of(turn.markers);
    // A count of none is left out, and a turn with no mark says so.
    std::string said;
    if (marks.exact > 0) {
      said = counted(marks.exact, "right place", "right places");
    }
    if (marks.colour_only > 0) {
      // The comma goes in only where exact marks were written before it.
      said += (said.empty() ? "" : ", ") +
              counted(marks.colour_only, "right color in a wrong place", "right colors in wrong places");
    }
    text += "Turn " + std::to_string(++number) + ": " + (said.empty() ? "no right color" : said) + ".\n";
  }
  return text;
}
