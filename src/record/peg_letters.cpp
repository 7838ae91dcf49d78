/*
 * Translates between pegs and their letters through the colours table, in both directions.
 */
#include "peg_letters.h"

#include <algorithm>

namespace {

char peg_letter(PegColor peg) {
  const Colour* colour = colour_of(peg);
  return colour == nullptr ? '-' : colour->letter;
}

}  // namespace

std::string peg_letters(const Code& pegs) {
  std::string letters;
  for (PegColor peg : pegs) {
    letters += peg_letter(peg);
  }
  return letters;
}

std::optional<Code> pegs_of_letters(std::string_view letters) {
  Code pegs;
  for (const char letter : letters) {
    if (letter == '-') {
      pegs.push_back(no_peg);
      continue;
    }
    const auto named = std::find_if(std::begin(colours), std::end(colours),
                                    [&](const Colour& colour) { return colour.letter == letter; });
    // One unknown letter rejects the whole text, with no partial code given; an empty text is no
    // failure and gives an empty code.
    if (named == std::end(colours)) {
      return std::nullopt;
    }
    pegs.push_back(named->peg);
  }
  return pegs;
}
