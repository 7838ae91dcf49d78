#include "possible_words.h"

#include "colours.h"

namespace sentences {

std::string possible_heading(const PossibleCodes& possible) {
  const std::string count =
      std::to_string(possible.count) + (possible.count == 1 ? " code" : " codes") + " still possible";
  if (possible.codes.empty()) {
    return count + "; l lists them once there are " + std::to_string(possible.listed_up_to) + " or fewer.";
  }
  return count + ":";
}

std::string possible_in_hard_mode(const PossibleCodes& possible, const Settings& settings) {
  if (!settings.hard) {
    return "";
  }
  const std::string which = possible.count == 1 ? "this one" : possible.codes.empty() ? "one of them" : "one of these";
  // Hard mode asks only that a guess fit every turn, and a guess may hold
  // a colour twice where the code cannot.
  if (settings.variant.no_repeats) {
    return "Hard mode: the next guess must fit every turn as " +
           std::string(possible.count == 1 ? "this one does" : possible.codes.empty() ? "they do" : "these do") +
           ", though it may repeat a color.";
  }
  return "Hard mode: the next guess must be " + which + ".";
}

std::string code_letters(const Code& code) {
  std::string letters;
  for (PegColor peg : code) {
    const Colour* colour = colour_of(peg);
    letters += colour != nullptr ? colour->letter : '-';
  }
  return letters;
}

}  // namespace sentences
