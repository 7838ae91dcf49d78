#include "share.h"
#include "translation.h"

#include <utility>

#include "solver.h"

namespace {

// The block's first line: what was played and how it went, with no mark.
std::string share_heading(const Round& round, const std::string& label, bool practice) {
  std::string flags;
  // The words around the marks are the player's language; the marks and
  // the game ID are the same in every one, so that a round replays anywhere.
  for (const auto& flag : {std::make_pair(round.settings().hard, tr("hard")), std::make_pair(round.replay(), tr("replay")),
                           std::make_pair(practice, TR_C("daily round", "practice")),
                           std::make_pair(round.assisted(), tr("with help"))}) {
    if (flag.first) {
      flags += (flags.empty() ? " (" : tr(", ")) + std::string(flag.second);
    }
  }
  const Settings& settings = round.settings();
  const std::string turns = std::to_string(round.turns().size()) + "/" + std::to_string(settings.max_guesses);
  // TRANSLATORS: {1} the round's name, {2} the pegs, {3} the variant,
  // {4} the turns taken of all, as "4/10".
  const char* pattern = round.won()         ? tr("Kolorwright {1}, {2} pegs{3}: won {4}")
                        : round.abandoned() ? tr("Kolorwright {1}, {2} pegs{3}: left after {4}")
                                            : tr("Kolorwright {1}, {2} pegs{3}: lost {4}");
  return fill(pattern, {label, std::to_string(settings.code_length), settings.variant.named_after_comma(), turns}) +
         (flags.empty() ? "" : flags + ")") + "\n";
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
      said = fill(tr_n("{1} right place", "{1} right places", marks.exact), {std::to_string(marks.exact)});
    }
    if (marks.colour_only > 0) {
      said += (said.empty() ? "" : tr(", ")) +
              fill(tr_n("{1} right color in a wrong place", "{1} right colors in wrong places", marks.colour_only),
                   {std::to_string(marks.colour_only)});
    }
    text += fill(tr("Turn {1}: {2}.\n"), {std::to_string(++number), said.empty() ? tr("no right color") : said});
  }
  return text;
}
