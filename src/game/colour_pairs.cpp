/*
 * Builds the list of curses colour pairs: one for each peg colour on the default background, then
 * a white one for the colour-only mark.
 */
#include "colour_pairs.h"

namespace {

constexpr short default_background = -1;
constexpr short white = 7;

}  // namespace

std::vector<PairColours> colour_pairs::table() {
  std::vector<PairColours> pairs;
  for (const Colour& colour : colours) {
    pairs.push_back({static_cast<short>(of_peg(colour.peg)), static_cast<short>(colour.terminal_colour),
                     default_background});
  }
  pairs.push_back({static_cast<short>(colour_only_mark), white, default_background});
  return pairs;
}
