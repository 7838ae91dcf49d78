/*
 * Translates a click into the key that would have done the same, so callers handle clicks and
 * typing alike. key_of_click finds the window hit: the input window leads to a field of the guess
 * or a word of the question, the info window to a colour of the legend. No layout is stored for
 * this: positions are worked out again from the screen's text, settings and notes, and so must
 * follow the same rules as the drawing.
 */
#include "mouse.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "colours.h"
#include "screen.h"
#include "translation.h"
#include "window_names.h"

Key Mouse::key_of_click(const TurnFlow* turn) const {
  int row = 0;
  int column = 0;
  Terminal& terminal = screen_.terminal();
  if (terminal.click_in(screen_.window(window_names::input), row, column)) {
    return input_click_key(row, column, turn);
  }
  const bool typing = turn != nullptr && (turn->mode() == TurnFlow::Mode::typing ||
                                          turn->mode() == TurnFlow::Mode::confirming ||
                                          turn->mode() == TurnFlow::Mode::refused);
  if (typing && terminal.click_in(screen_.window(window_names::info), row, column)) {
    return legend_click_key(row, column);
  }
  return Key::other;
}

Key Mouse::input_click_key(int row, int column, const TurnFlow* turn) const {
  if (row != input_fields::row) {
    return Key::other;
  }
  // While leaving or in help the input row holds a question, so those modes go on to the words
  // below.
  if (turn != nullptr && turn->mode() != TurnFlow::Mode::leaving && turn->mode() != TurnFlow::Mode::help) {
    for (int position = 0; position < screen_.board().code_length; ++position) {
      if (column >= input_fields::columns[position] && column < input_fields::columns[position] + input_fields::width) {
        return field_key(position);
      }
    }
    // A click between two fields ends here, without a search for question words.
    return Key::other;
  }
  // The words of a question, each standing for its answer's key.
  static const std::pair<const char*, char> words[] = {
      {"[Y]", 'y'},       {"[N]", 'n'},      {"(y/", 'y'},        {"/n)", 'n'},         {"(s/", 's'},
      {"g/", 'g'},        {N_("give up"), 'g'},  {N_("go on"), 'n'},      {N_("play again"), 'y'},
      {N_("Resume it"), 'y'}, {N_("Save this round for later"), 's'},   {N_("Leave the game"), 'y'},
  };
  const std::string& text = screen_.input_text();
  // The first entry that is in the text and under the click wins. Entries with a bracket or slash
  // are looked for as they stand, the others in translation.
  for (const auto& word : words) {
    // TRANSLATORS: the words of a question that a click answers: the same
    // words as in the questions themselves.
    const char* shown = word.first[0] == '[' || word.first[0] == '(' || word.first[1] == '/' ? word.first
                                                                                               : tr(word.first);
    const std::size_t at = text.find(shown);
    // Text begins at column 1, and widths are counted in display columns, not bytes. In "Again?
    // [Y]" the word starts at column 8 and takes clicks up to 10.
    const int start = 1 + static_cast<int>(display_width(std::string_view(text).substr(0, at)));
    if (at != std::string::npos && column >= start && column < start + static_cast<int>(display_width(shown))) {
      return character_key(word.second);
    }
  }
  return Key::other;
}

Key Mouse::legend_click_key(int row, int column) const {
  // The legend as the screen lays it out: two colours a row from column
  // 2, joined by ", ", each word as wide as its note makes it.
  const std::vector<PegColor> shown = legend_colours(screen_.board().variant.colours);
  // Row 2 starts at colour 0, row 3 at colour 2. A row below 2 wraps to a meaningless index, which
  // the row test rejects before any use.
  const std::size_t first = static_cast<std::size_t>(row - 2) * 2;
  if (row < 2 || first >= shown.size()) {
    return Key::other;
  }
  int start = 2;
  for (std::size_t index = first; index < shown.size() && index < first + 2; ++index) {
    const Colour& colour = *colour_of(shown[index]);
    const ColourWords& words = words_of(colour);
    const ColourNotes::Note note = screen_.notes().of(colour.peg);
    // A ruled out colour is measured by its name, not its legend word, and one noted as in the
    // code is a column wider.
    const int width = static_cast<int>(display_width(note == ColourNotes::Note::ruled_out ? words.name : words.legend)) +
                      (note == ColourNotes::Note::in_code ? 1 : 0);
    if (column >= start && column < start + width) {
      return character_key(words.key);
    }
    // The 2 is for the ", " between words: a first word 5 wide covers columns 2 to 6, and the next
    // starts at 9.
    start += width + 2;
  }
  return Key::other;
}
