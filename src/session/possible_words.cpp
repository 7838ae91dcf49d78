/*
 * Words what the list of codes still possible says: a heading with the count, a remark on the next
 * guess in hard mode, and each code as letters. An empty list of codes is read as too many to
 * show, so the heading then says when they will be listed, and the remark speaks of "them" rather
 * than "these". Nothing is kept between calls.
 */
#include "possible_words.h"
#include "translation.h"

#include "colours.h"

namespace sentences {

std::string possible_heading(const PossibleCodes& possible) {
  const std::string count = std::to_string(possible.count);
  if (possible.codes.empty()) {
    // With 57 codes possible and a limit of 20, this ends "once there are 20 or fewer".
    return fill(tr_n("{1} code still possible; l lists them once there are {2} or fewer.",
                     "{1} codes still possible; l lists them once there are {2} or fewer.",
                     static_cast<long>(possible.count)),
                {count, std::to_string(possible.listed_up_to)});
  }
  return fill(tr_n("{1} code still possible:", "{1} codes still possible:", static_cast<long>(possible.count)), {count});
}

std::string possible_in_hard_mode(const PossibleCodes& possible, const Settings& settings) {
  if (!settings.hard) {
    return "";
  }
  // Hard mode asks only that a guess fit every turn, and a guess may hold
  // a colour twice where the code cannot.
  if (settings.variant.no_repeats) {
    // The count is tested before the list, so a single code gets the singular wording even when
    // the list is empty.
    return possible.count == 1 ? tr("Hard mode: the next guess must fit every turn as this one does, though it may "
                                    "repeat a color.")
           : possible.codes.empty() ? tr("Hard mode: the next guess must fit every turn as they do, though it may "
                                         "repeat a color.")
                                    : tr("Hard mode: the next guess must fit every turn as these do, though it may "
                                         "repeat a color.");
  }
  return possible.count == 1      ? tr("Hard mode: the next guess must be this one.")
         : possible.codes.empty() ? tr("Hard mode: the next guess must be one of them.")
                                  : tr("Hard mode: the next guess must be one of these.");
}

std::string code_letters(const Code& code) {
  std::string letters;
  for (PegColor peg : code) {
    const Colour* colour = colour_of(peg);
    // A peg without a colour still adds a character, so the string is as long as the code and the
    // holes keep their places.
    letters += colour != nullptr ? words_of(*colour).letter : '-';
  }
  return letters;
}

}  // namespace sentences
