#pragma once

#include <cstddef>

#include "pegs.h"

// Everything the game knows about one peg colour.
struct Colour {
  PegColor peg;
  char key;             // typed in the guess editor
  const char* name;     // written in an entry field
  const char* legend;   // the word in the info window's legend
  bool legend_in_colour;  // the legend shows WHITE in the default colour
  int terminal_colour;  // the terminal colour number of its pair
  int fallback_colour;  // where the terminal has too few colours for it
  // Its colour in the colour-blind palette, of the 256-colour terminal:
  // chosen so that every two stay apart under protanopia, deuteranopia
  // and tritanopia as in full colour, and each apart from a black ground.
  int distinct_colour;
  char letter;          // the initial shown where colour cannot tell pegs apart
};

// Peg value n is entry n - 1, and draws with colour pair n.
inline constexpr Colour colours[] = {
    {1, 'r', "red", "RED", true, 1, 1, 160, 'R'},
    {2, 'g', "green", "GREEN", true, 2, 2, 72, 'G'},
    {3, 'y', "yellow", "YELLOW", true, 3, 3, 220, 'Y'},
    {4, 'b', "blue", "BLUE", true, 4, 4, 27, 'B'},
    {5, 'm', "magenta", "MAGENTA", true, 5, 5, 126, 'M'},
    {6, 'w', "white", "WHITE", false, 7, 7, 254, 'W'},
    {7, 'c', "cyan", "CYAN", true, 6, 6, 45, 'C'},
    // From the 256-colour palette; without one, red with the initial.
    {8, 'o', "orange", "ORANGE", true, 208, 1, 172, 'O'},
};

inline constexpr int colour_count = static_cast<int>(sizeof colours / sizeof colours[0]);
inline constexpr PegColor first_peg = colours[0].peg;
inline constexpr PegColor last_peg = colours[colour_count - 1].peg;

// The colour of a peg value, or nullptr for no peg.
inline const Colour* colour_of(PegColor peg) {
  return peg.number() >= first_peg.number() && peg.number() <= last_peg.number()
             ? &colours[peg.number() - first_peg.number()]
             : nullptr;
}

// A colour as the player's language has it: the key that types it (and
// its capital, the letter shown where colour cannot tell pegs apart), its
// name and its word in the legend. The keys come from the catalogue; where
// its keys are not as many different small letters, the English ones stay.
struct ColourWords {
  char key;
  char letter;
  const char* name;
  const char* legend;
};
const ColourWords& words_of(const Colour& colour);

// A peg's name, or "empty" for a field or a hole left empty.
const char* name_of(PegColor peg);

// Whether a peg value is one of the first in_play colours.
inline bool is_in_play(PegColor peg, int in_play) {
  return peg.number() >= first_peg.number() && peg.number() < first_peg.number() + in_play;
}

// The colour a key types among the first in_play colours, or nullptr.
inline const Colour* colour_for_key(char key, int in_play) {
  for (int i = 0; i < in_play && i < colour_count; ++i) {
    if (words_of(colours[i]).key == key) {
      return &colours[i];
    }
  }
  return nullptr;
}
