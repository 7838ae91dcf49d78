#include "session.h"

PossibleCodes Session::possible_codes(std::size_t listed_up_to) {
  PossibleCodes possible = possible_codes_of(round_, solver(), listed_up_to);
  // Before a guess is scored every code is possible: that tells nothing.
  if (round_.turns().empty()) {
    return possible;
  }
  possible.newly_assisted = !round_.assisted();
  round_.mark_assisted();
  // Saved from now on as assisted, as after a hint.
  if (!round_.turns().empty()) {
    save();
  }
  return possible;
}
