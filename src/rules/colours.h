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
  int terminal_colour;  // the standard terminal colour number of its pair
  char letter;          // the initial shown where colour cannot tell pegs apart
};

// Peg value n is entry n - 1, and draws with colour pair n.
inline constexpr Colour colours[] = {
    {1, 'r', "red", "RED", true, 1, 'R'},
    {2, 'g', "green", "GREEN", true, 2, 'G'},
    {3, 'y', "yellow", "YELLOW", true, 3, 'Y'},
    {4, 'b', "blue", "BLUE", true, 4, 'B'},
    {5, 'm', "magenta", "MAGENTA", true, 5, 'M'},
    {6, 'w', "white", "WHITE", false, 7, 'W'},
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

// The colour a key types, or nullptr.
inline const Colour* colour_for_key(char key) {
  for (const Colour& colour : colours) {
    if (colour.key == key) {
      return &colour;
    }
  }
  return nullptr;
}
