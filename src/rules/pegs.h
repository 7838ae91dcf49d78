#pragma once

#include <vector>

// Peg values: 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 white.
using PegColor = int;
inline constexpr PegColor no_peg = -1;

// Marker values, in the order a marker list is sorted.
using Marker = int;
inline constexpr Marker marker_exact = 2;
inline constexpr Marker marker_colour = 1;
inline constexpr Marker marker_none = 0;

using Guess = std::vector<int>;
using MarkerList = std::vector<Marker>;
