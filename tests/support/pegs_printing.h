#pragma once

#include <initializer_list>
#include <ostream>

#include "pegs.h"

// Pegs and markers as a failed check prints them: by their numbers.
inline std::ostream& operator<<(std::ostream& out, PegColor peg) { return out << peg.number(); }
inline std::ostream& operator<<(std::ostream& out, Marker marker) { return out << static_cast<int>(marker); }

// A marker list written as the numbers of the markers: 2 exact, 1 colour
// only, 0 none.
inline MarkerList marker_list(std::initializer_list<int> numbers) {
  MarkerList list;
  for (int number : numbers) {
    list.push_back(static_cast<Marker>(number));
  }
  return list;
}
