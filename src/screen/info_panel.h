#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// The info window's rows below the legend, which the board leaves blank.
// Each feature puts its lines in a section of its own; this decides where
// each section stands, so that none draws over another.
class InfoPanel {
 public:
  // The help hint keeps the last row, the game ID the rows above it and the
  // comparison with the solver those above it; the sections before them
  // follow one another from the first row, a
  // blank row apart, and what does not fit is left out.
  enum class Section { colour_key, lesson, hint, statistics, notice, comparison, game_id, help_hint, count };
  static constexpr int default_first_row = 6;
  static constexpr int last_row = 18;
  static constexpr int column = 2;
  // From the column after the left border's gap to the one before the
  // right border's: text never touches a border.
  static constexpr int width = 18;

  // Lines wider than the panel go on at the next line, at a space: no
  // figure is ever cut.
  // Below a legend of more rows, the panel starts lower.
  explicit InfoPanel(int first_row = default_first_row) : first_row_(first_row) {}
  int first_row() const { return first_row_; }

  void set(Section section, std::vector<std::string> lines);
  void clear(Section section) { set(section, {}); }
  const std::vector<std::string>& lines(Section section) const;

  // How many rows a section would have, after those before it.
  int room(Section section) const;

  // The rows that show text, in order; every other free row is blank.
  std::vector<std::pair<int, std::string>> rows() const;

 private:
  static constexpr std::size_t section_count = static_cast<std::size_t>(Section::count);
  // Where a section stands: its first row and the rows it may fill.
  struct Place {
    int top = default_first_row;
    int room = 0;
  };
  // The one layout that the rows drawn and the room told both follow.
  std::array<Place, section_count> layout() const;

  int first_row_;
  std::array<std::vector<std::string>, section_count> sections_;
};
