#pragma once

#include "pegs.h"

// The keys of the guess editor, with the peg each stores and the name each
// writes in its field.
struct ColourKey {
  int key;
  PegColor peg;
  const char* name;
};

inline constexpr ColourKey colour_keys[] = {
    {'r', 1, "red"}, {'g', 2, "green"}, {'y', 3, "yellow"},
    {'b', 4, "blue"}, {'m', 5, "magenta"}, {'w', 6, "white"},
};

inline const ColourKey* find_colour_key(int key) {
  for (const ColourKey& colour : colour_keys) {
    if (colour.key == key) {
      return &colour;
    }
  }
  return nullptr;
}

inline const char* colour_name(PegColor peg) {
  for (const ColourKey& colour : colour_keys) {
    if (colour.peg == peg) {
      return colour.name;
    }
  }
  return nullptr;
}
