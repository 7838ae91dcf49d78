#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "colours.h"
#include "pegs.h"

// Pegs by their initials, '-' for an empty one, as every file of the game
// writes them; nothing for a letter that names no colour.
std::string peg_letters(const Code& pegs);
std::optional<Code> pegs_of_letters(std::string_view letters);

// A table, since every peg of every guess of every line is checked.
struct LetterTables {
  std::array<unsigned char, 256> peg{};  // a peg's initial, or '-'
};

inline const LetterTables& letter_tables() {
  static const LetterTables tables = [] {
    LetterTables made;
    made.peg[static_cast<unsigned char>('-')] = 1;
    for (const Colour& colour : colours) {
      made.peg[static_cast<unsigned char>(colour.letter)] = 1;
    }
    return made;
  }();
  return tables;
}

// Whether the byte is a peg's initial or '-'.
inline bool is_peg_letter(char c) { return letter_tables().peg[static_cast<unsigned char>(c)] != 0; }
