#include "info_panel.h"

namespace {

std::size_t index_of(InfoPanel::Section section) { return static_cast<std::size_t>(section); }

bool at_bottom(InfoPanel::Section section) {
  return section == InfoPanel::Section::comparison || section == InfoPanel::Section::game_id ||
         section == InfoPanel::Section::help_hint;
}

// Where the width ends, in bytes: a bar may be made of blocks of three.
std::size_t end_of_width(const std::string& line) {
  int characters = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool starts_character = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (starts_character && ++characters > InfoPanel::width) {
      return i;
    }
  }
  return line.size();
}

// The line as lines of the width, broken at spaces; a word wider than the
// panel, which no figure is, is cut.
std::vector<std::string> fitted(std::string line) {
  std::vector<std::string> lines;
  for (std::size_t end = end_of_width(line); end < line.size(); end = end_of_width(line)) {
    const std::size_t space = line.rfind(' ', end);
    const std::size_t cut = space == std::string::npos || space == 0 ? end : space;
    lines.push_back(line.substr(0, cut));
    line = line.substr(line[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

void InfoPanel::set(Section section, std::vector<std::string> lines) {
  std::vector<std::string>& kept = sections_[index_of(section)];
  kept.clear();
  for (std::string& line : lines) {
    for (std::string& part : fitted(std::move(line))) {
      kept.push_back(std::move(part));
    }
  }
}

std::array<InfoPanel::Place, InfoPanel::section_count> InfoPanel::layout() const {
  std::array<Place, section_count> places{};
  int bottom_lines = 0;
  for (std::size_t i = 0; i < section_count; ++i) {
    if (at_bottom(static_cast<Section>(i))) {
      bottom_lines += static_cast<int>(sections_[i].size());
    }
  }
  int bottom_row = last_row - bottom_lines + 1;
  // A blank row keeps the bottom lines apart from the sections above.
  const int last_top_row = bottom_lines == 0 ? last_row : bottom_row - 2;
  int row = first_row_;
  for (std::size_t i = 0; i < section_count; ++i) {
    const int lines = static_cast<int>(sections_[i].size());
    if (at_bottom(static_cast<Section>(i))) {
      places[i] = Place{bottom_row, lines};
      bottom_row += lines;
      continue;
    }
    places[i] = Place{row, row <= last_top_row ? last_top_row - row + 1 : 0};
    if (lines > 0) {
      row += lines + 1;
    }
  }
  return places;
}

int InfoPanel::room(Section section) const { return layout()[index_of(section)].room; }

std::vector<std::pair<int, std::string>> InfoPanel::rows() const {
  const std::array<Place, section_count> places = layout();
  std::vector<std::pair<int, std::string>> result;
  // Once a section above is left out, so is every one below it.
  bool cut = false;
  for (std::size_t i = 0; i < section_count; ++i) {
    const std::vector<std::string>& lines = sections_[i];
    if (!at_bottom(static_cast<Section>(i))) {
      cut = cut || static_cast<int>(lines.size()) > places[i].room;
      if (cut) {
        continue;
      }
    }
    int row = places[i].top;
    for (const std::string& line : lines) {
      result.emplace_back(row++, line);
    }
  }
  return result;
}

const std::vector<std::string>& InfoPanel::lines(Section section) const {
  return sections_[index_of(section)];
}
