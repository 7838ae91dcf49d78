#include "scoring.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "colours.h"

MarkerList score_guess(const std::vector<int>& code, const Guess& guess) {
  if (guess.size() >= code.size() && std::equal(code.begin(), code.end(), guess.begin())) {
    return MarkerList(code.size(), marker_exact);
  }

  std::vector<int> c = code;
  std::vector<int> g = guess;
  MarkerList result;
  for (std::size_t j = 0; j < g.size() && j < c.size(); ++j) {
    if (g[j] == c[j]) {
      result.push_back(marker_exact);
      c[j] = no_peg;
      g[j] = no_peg;
    }
  }

  // One value past each end of the colours, which never occurs in play.
  for (int value = first_peg - 1; value <= last_peg + 1; ++value) {
    const auto in_guess = static_cast<std::size_t>(std::count(g.begin(), g.end(), value));
    const auto in_code = static_cast<std::size_t>(std::count(c.begin(), c.end(), value));
    if (in_guess == 0 || in_code == 0) {
      continue;
    }
    if (in_guess > in_code) {
      result.insert(result.end(), in_guess - in_code, marker_none);
    }
    result.insert(result.end(), std::min(in_guess, in_code), marker_colour);
  }

  if (result.size() < guess.size()) {
    result.resize(guess.size(), marker_none);
  }
  std::sort(result.begin(), result.end(), std::greater<>());
  return result;
}

bool all_exact(MarkerList markers) {
  return std::all_of(markers.begin(), markers.end(),
                     [](Marker marker) { return marker == marker_exact; });
}
