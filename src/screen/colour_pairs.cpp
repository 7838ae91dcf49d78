#include "colour_pairs.h"

namespace {

constexpr short default_background = -1;
constexpr short black = 0;
constexpr short yellow = 3;
constexpr short white = 7;

bool washed_out(short colour) { return colour == white || colour == yellow; }

}  // namespace

std::vector<PairColours> colour_pairs::table(bool light, bool colour_blind) {
  const auto ground = [light](short colour) { return light && washed_out(colour) ? black : default_background; };
  std::vector<PairColours> pairs;
  short white_mark = white;
  for (const Colour& colour : colours) {
    const auto usual = static_cast<short>(colour.terminal_colour);
    // Where the terminal has too few colours for the palette, it has too
    // few for orange as well: the fallback is the same.
    const auto foreground = static_cast<short>(colour_blind ? colour.distinct_colour : usual);
    pairs.push_back({static_cast<short>(of_peg(colour.peg)), foreground, ground(usual),
                     static_cast<short>(colour.fallback_colour)});
    // A white mark takes the white peg's colour.
    if (usual == white) {
      white_mark = foreground;
    }
  }
  pairs.push_back({static_cast<short>(colour_only_mark), white_mark, ground(white), white});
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
