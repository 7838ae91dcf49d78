#include "screen.h"

#include <cstring>
#include <cstdio>
#include <string>
#include <utility>

#include "colour_pairs.h"
#include "peg_column_table.h"
#include "window_names.h"

namespace {

constexpr int bottom_turn_row = 15;
constexpr char colour_only_mark_with_letters = 'o';
constexpr char empty_mark = '-';

int turn_row(TurnIndex turn) { return bottom_turn_row - turn.index(); }

// The legend's colours, by peg value, in the order they are read, two to a
// row; those not in play are left out.
constexpr PegColor legend_order[] = {1, 4, 6, 2, 3, 5, 7, 8};

}  // namespace

std::vector<PegColor> legend_colours(int in_play) {
  std::vector<PegColor> shown;
  for (PegColor peg : legend_order) {
    if (is_in_play(peg, in_play)) {
      shown.push_back(peg);
    }
  }
  return shown;
}

int legend_rows(int in_play) { return (static_cast<int>(legend_colours(in_play).size()) + 1) / 2; }

// Where letters tell the pegs apart, a peg shows the initial of its colour,
// as in the legend.
char Screen::peg_mark(PegColor peg) const {
  const Colour* colour = colour_of(peg);
  if (colour == nullptr) {
    // Where letters tell the pegs apart, or holes may be empty, an empty
    // field or hole takes a sign no peg or mark uses.
    return look_.letters || board_.variant.blanks ? empty_mark : 'X';
  }
  // A colour the terminal cannot show is drawn in another, with its
  // initial to tell it apart.
  return look_.letters || (look_.colour && colour->terminal_colour >= terminal_.colours()) ? colour->letter : 'X';
}

// An empty field, or an empty hole of the code, has no colour: a plain mark
// on every terminal.
Style Screen::peg_style(PegColor peg) const {
  return colour_of(peg) == nullptr ? Style{} : Style{true, pair_of(colour_pairs::of_peg(peg))};
}

int Screen::pair_of(int pair) const { return look_.colour ? pair : 0; }

// Blanks take the mark's rendition, which saves switching it, unless that
// would paint them: a pair with a ground of its own.
Style Screen::blank_style(Style style) const {
  return colour_pairs::has_ground(style.pair, look_.light) ? Style{} : style;
}

// A colour ruled out shows in small letters, not bold; one in the code
// with a star: told apart with no colour at all.
void Screen::draw_legend() {
  WINDOW* info = window(window_names::info);
  // Within a legend row the pieces after the first follow at the cursor.
  const std::vector<PegColor> shown = legend_colours(board_.variant.colours);
  for (std::size_t index = 0; index < shown.size(); ++index) {
    const std::size_t row = index / 2;
    const std::size_t piece = index % 2;
    const Colour& colour = *colour_of(shown[index]);
    const ColourNotes::Note note = notes_.of(colour.peg);
    std::string word = colour.legend;
    if (note == ColourNotes::Note::ruled_out) {
      for (char& c : word) {
        c = static_cast<char>(c - 'A' + 'a');
      }
    } else if (note == ColourNotes::Note::in_code) {
      word += '*';
    }
    const Style style{note != ColourNotes::Note::ruled_out,
                      look_.colour && colour.legend_in_colour ? colour_pairs::of_peg(colour.peg) : 0};
    if (piece == 0) {
      terminal_.place_text(info, static_cast<int>(row) + 2, 2, word.c_str(), style);
    } else {
      terminal_.add_text(info, word.c_str(), style);
    }
    if (index + 1 < shown.size()) {
      terminal_.add_text(info, ", ", Style{true, 0});
    }
  }
}

void Screen::flag_turn(TurnIndex turn) {
  WINDOW* watermark = window(window_names::watermark);
  terminal_.place_text(watermark, turn_row(turn), 1, "!!", Style{true, 0});
  terminal_.refresh(watermark);
}

void Screen::blank_info_rows(int first, int last) {
  WINDOW* info = window(window_names::info);
  const std::string blank(static_cast<std::size_t>(InfoPanel::width), ' ');
  for (int row = first; row <= last; ++row) {
    terminal_.place_text(info, row, InfoPanel::column, blank.c_str());
  }
}

void Screen::show_note(PegColor peg) {
  notes_.cycle(peg);
  WINDOW* info = window(window_names::info);
  // A word may have grown shorter: the rows go blank first.
  blank_info_rows(2, 1 + legend_rows(board_.variant.colours));
  draw_legend();
  terminal_.refresh(info);
}

void Screen::draw_board() {
  WINDOW* header = window(window_names::header);
  terminal_.place_text(header, 1, 5, game_title.c_str());

  WINDOW* info = window(window_names::info);
  terminal_.place_text(info, 1, 2, "Colors: ");
  draw_legend();
  draw_panel();

  draw_code(false, Code());

  WINDOW* watermark = window(window_names::watermark);
  for (TurnIndex turn; turn.index() < board_.max_guesses; turn = turn.next()) {
    char text[3];
    if (std::snprintf(text, sizeof text, "%2d", turn.number()) > 0) {
      terminal_.place_text(watermark, turn_row(turn), 1, text);
    }
  }

  terminal_.stage(header);
  terminal_.stage(window(window_names::code));
  terminal_.stage(info);
  terminal_.stage(watermark);
  terminal_.update();
  board_drawn_ = true;
}

void Screen::show_in_panel(InfoPanel::Section section, std::vector<std::string> lines) {
  panel_.set(section, std::move(lines));
  if (board_drawn_) {
    WINDOW* info = window(window_names::info);
    blank_info_rows(panel_.first_row(), InfoPanel::last_row);
    draw_panel();
    terminal_.refresh(info);
  }
}

void Screen::draw_panel() {
  WINDOW* info = window(window_names::info);
  for (const auto& row : panel_.rows()) {
    terminal_.place_text(info, row.first, InfoPanel::column, row.second.c_str());
  }
}

void Screen::draw_code(bool reveal, const Code& shown) {
  WINDOW* code = window(window_names::code);
  const std::vector<int>& columns = peg_column_table.columns(board_.code_length);
  for (std::size_t position = 0; position < columns.size(); ++position) {
    if (reveal) {
      const PegColor peg = shown[position];
      terminal_.place_mark(code, 1, columns[position], peg_mark(peg), peg_style(peg));
    } else {
      terminal_.place_mark(code, 1, columns[position], 'X');
    }
  }
  terminal_.refresh(code);
}

void Screen::draw_guess(TurnIndex turn, const Guess& guess) {
  WINDOW* window = this->window(window_names::guess);
  const std::vector<int>& columns = peg_column_table.columns(static_cast<int>(guess.size()));
  for (std::size_t position = 0; position < columns.size(); ++position) {
    const PegColor peg = guess[position];
    const Style style = peg_style(peg);
    terminal_.place_mark(window, turn_row(turn), columns[position], peg_mark(peg), style);
    if (position + 1 < columns.size()) {
      terminal_.place_blanks(window, turn_row(turn), columns[position] + 1,
                             columns[position + 1] - columns[position] - 1, blank_style(style));
    }
  }
  terminal_.refresh(window);
}

void Screen::draw_markers(TurnIndex turn, const MarkerList& markers) {
  WINDOW* window = this->window(window_names::marker);
  const std::vector<int>& columns = peg_column_table.columns(board_.code_length);
  for (std::size_t entry = 0; entry < columns.size(); ++entry) {
    Style style{true, pair_of(colour_pairs::exact_mark)};
    if (markers[entry] == Marker::exact) {
      terminal_.place_mark(window, turn_row(turn), columns[entry], 'X', style);
    } else if (markers[entry] == Marker::colour_only) {
      style.pair = pair_of(colour_pairs::colour_only_mark);
      terminal_.place_mark(window, turn_row(turn), columns[entry],
                           look_.letters ? colour_only_mark_with_letters : 'X', style);
    } else {
      continue;
    }
    // Only between two marks: a cell with no mark is not touched.
    if (entry + 1 < columns.size() && markers[entry + 1] != Marker::none) {
      terminal_.place_blanks(window, turn_row(turn), columns[entry] + 1,
                             columns[entry + 1] - columns[entry] - 1, blank_style(style));
    }
  }
  terminal_.refresh(window);
}

void Screen::draw_turn(TurnIndex turn, const Turn& played) {
  draw_guess(turn, played.guess);
  draw_markers(turn, played.markers);
}
