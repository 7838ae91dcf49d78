#pragma once

#include <cstddef>

// A turn within a round, counted from 0: the first turn is turn 0, drawn
// on the board's bottom row. The player only ever reads or types its
// number, one more, and the two meet here alone, so that an index and a
// number cannot be passed one for the other.
class TurnIndex {
 public:
  constexpr TurnIndex() = default;
  constexpr explicit TurnIndex(int index) : index_(index) {}
  // The turn at this place in a round's list of turns.
  static constexpr TurnIndex at(std::size_t position) { return TurnIndex(static_cast<int>(position)); }
  // The turn the player calls by this number.
  static constexpr TurnIndex numbered(int number) { return TurnIndex(number - 1); }

  constexpr int index() const { return index_; }
  constexpr std::size_t position() const { return static_cast<std::size_t>(index_); }
  // As the player reads it: the first turn is turn 1.
  constexpr int number() const { return index_ + 1; }
  constexpr TurnIndex next() const { return TurnIndex(index_ + 1); }

  friend constexpr bool operator==(TurnIndex a, TurnIndex b) { return a.index_ == b.index_; }
  friend constexpr bool operator!=(TurnIndex a, TurnIndex b) { return a.index_ != b.index_; }
  friend constexpr bool operator<(TurnIndex a, TurnIndex b) { return a.index_ < b.index_; }

 private:
  int index_ = 0;
};
