// Made by bench/second_guess_table; do not edit by hand.
#include "second_guesses.h"

#include <map>
#include <utility>

const Code* second_guess_after_opening(const Marks& marks) {
  static const std::map<std::pair<int, int>, Code> table = {
      {{0, 0}, {4, 4, 5, 5}},
      {{0, 1}, {2, 4, 4, 5}},
      {{0, 2}, {2, 4, 3, 5}},
      {{0, 3}, {2, 4, 3, 1}},
      {{0, 4}, {2, 3, 1, 1}},
      {{1, 0}, {1, 4, 5, 6}},
      {{1, 1}, {1, 4, 1, 5}},
      {{1, 2}, {1, 2, 3, 4}},
      {{1, 3}, {1, 2, 3, 1}},
      {{2, 0}, {1, 4, 2, 5}},
      {{2, 1}, {1, 2, 4, 3}},
      {{2, 2}, {1, 2, 1, 3}},
      {{3, 0}, {2, 4, 1, 3}},
  };
  const auto found = table.find({marks.exact, marks.colour_only});
  return found == table.end() ? nullptr : &found->second;
}
