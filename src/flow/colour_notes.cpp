/*
 * Keeps one note for each colour, at the peg's distance from the first colour. Both methods ask
 * colour_of first, so a peg it does not know never becomes an index.
 */
#include "colour_notes.h"

void ColourNotes::cycle(PegColor peg) {
  if (colour_of(peg) == nullptr) {
    return;
  }
  Note& note = notes_[static_cast<std::size_t>(peg.number() - first_peg.number())];
  note = note == Note::none ? Note::ruled_out : note == Note::ruled_out ? Note::in_code : Note::none;
}

ColourNotes::Note ColourNotes::of(PegColor peg) const {
  return colour_of(peg) == nullptr ? Note::none
                                   : notes_[static_cast<std::size_t>(peg.number() - first_peg.number())];
}
