/*
 * Scores guesses and carries the result between counts in Marks, a sorted MarkerList and text.
 * score_guess packs both rows with PackedCode::of, has score_packed count the marks, then writes
 * them out as markers. marks_of turns markers back into counts, whatever their order. No state is
 * kept between calls.
 */
#include "scoring.h"

#include <algorithm>
#include <cstddef>

Marks marks_of(const MarkerList& markers) {
  Marks marks;
  for (Marker marker : markers) {
    marks.exact += marker == Marker::exact ? 1 : 0;
    marks.colour_only += marker == Marker::colour_only ? 1 : 0;
  }
  return marks;
}

// length must be at least exact plus colour_only, since the subtraction is unsigned. One exact and
// two of colour only at length 4 give Xoo and one dot.
std::string marks_text(const Marks& marks, int length) {
  std::string text = std::string(static_cast<std::size_t>(marks.exact), 'X') +
                     std::string(static_cast<std::size_t>(marks.colour_only), 'o');
  return text + std::string(static_cast<std::size_t>(length) - text.size(), '.');
}

PackedCode PackedCode::of(const Code& code, bool blank_is_value) {
  PackedCode packed;
  packed.length = static_cast<std::int8_t>(std::min(code.size(), packed.pegs.size()));
  std::array<int, colour_count + 1> counts{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(packed.length); ++i) {
    const PegColor peg = colour_of(code[i]) != nullptr ? code[i] : blank_is_value ? blank : no_peg;
    packed.pegs[i] = peg;
    // The first peg takes the lowest nibble: pegs numbered 1 and 2 give 3 and 4, so 0x43.
    packed.peg_bits |= static_cast<std::uint64_t>(peg.number() + 2) << (4 * i);
    if (peg != no_peg) {
      ++counts[static_cast<std::size_t>(peg.number())];
      packed.valid_bits |= std::uint64_t{1} << (4 * i);
    }
  }
  for (std::size_t colour = 0; colour < counts.size(); ++colour) {
    // A count is at most 6, so bit 6 of each lane stays clear for the guard that score_packed sets
    // there.
    packed.count_bits |= static_cast<std::uint64_t>(counts[colour]) << (7 * colour);
  }
  return packed;
}

Code PackedCode::unpacked() const {
  Code code(pegs.begin(), pegs.begin() + length);
  std::replace(code.begin(), code.end(), blank, no_peg);
  return code;
}

MarkerList score_guess(const Code& code, const Guess& guess) {
  const Marks marks = score_packed(PackedCode::of(code), PackedCode::of(guess));
  // Sorted: the exact markers first, then the colour-only ones.
  MarkerList result(guess.size(), Marker::none);
  const auto exact = static_cast<std::size_t>(marks.exact);
  std::fill_n(result.begin(), exact, Marker::exact);
  std::fill_n(result.begin() + static_cast<std::ptrdiff_t>(exact), marks.colour_only, Marker::colour_only);
  return result;
}

bool all_exact(MarkerList markers) {
  return std::all_of(markers.begin(), markers.end(), [](Marker marker) { return marker == Marker::exact; });
}

MarkerList markers_of(const Marks& marks, int length) {
  MarkerList markers(static_cast<std::size_t>(marks.exact), Marker::exact);
  markers.insert(markers.end(), static_cast<std::size_t>(marks.colour_only), Marker::colour_only);
  markers.resize(static_cast<std::size_t>(length), Marker::none);
  return markers;
}
