#include "colour_pairs.h"

namespace {

constexpr short default_background = -1;
constexpr short black = 0;
constexpr short yellow = 3;
constexpr short white = 7;

bool washed_out(short colour) { return colour == white || colour == yellow; }

}  // namespace

std::vector<PairColours> colour_pairs::table(bool light) {
  const auto ground = [light](short colour) { return light && washed_out(colour) ? black : default_background; };
  std::vector<PairColours> pairs;
  for (const Colour& colour : colours) {
    const auto foreground = static_cast<short>(colour.terminal_colour);
    const auto fallback = static_cast<short>(colour.fallback_colour);
    pairs.push_back({static_cast<short>(of_peg(colour.peg)), foreground, ground(foreground), fallback});
  }
  pairs.push_back({static_cast<short>(colour_only_mark), white, ground(white), white});
  return pairs;
}

bool colour_pairs::has_ground(int pair, bool light) {
  if (!light) {
    return false;
  }
  if (pair == colour_only_mark) {
    return true;
  }
  const Colour* colour = colour_of(PegColor(pair));
  return colour != nullptr && washed_out(static_cast<short>(colour->terminal_colour));
}
