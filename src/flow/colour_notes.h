#pragma once

#include <array>

#include "colours.h"
#include "pegs.h"

// The player's own notes on the colours, a round long: ruled out, or in the
// code. They are deductions, not help.
class ColourNotes {
 public:
  enum class Note { none, ruled_out, in_code };

  // Ruled out, then in the code, then no note again.
  void cycle(PegColor peg);
  Note of(PegColor peg) const;
  void clear() { notes_ = {}; }

 private:
  std::array<Note, colour_count> notes_{};
};
