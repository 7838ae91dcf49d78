#include "info_panel.h"

namespace {

std::size_t index_of(InfoPanel::Section section) { return static_cast<std::size_t>(section); }

// The sections kept at the top, in order; the game ID and the help hint
// keep the bottom rows.
constexpr InfoPanel::Section top_sections[] = {InfoPanel::Section::colour_key, InfoPanel::Section::hint,
                                               InfoPanel::Section::statistics};

// Cut to the width in characters, not bytes: a bar may be made of blocks.
void cut_to_width(std::string& line) {
  int characters = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool starts_character = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (starts_character && ++characters > InfoPanel::width) {
      line.resize(i);
      return;
    }
  }
}

}  // namespace

void InfoPanel::set(Section section, std::vector<std::string> lines) {
  for (std::string& line : lines) {
    cut_to_width(line);
  }
  sections_[index_of(section)] = std::move(lines);
}

int InfoPanel::bottom_lines() const {
  return static_cast<int>(lines(Section::help_hint).size() + lines(Section::game_id).size());
}

int InfoPanel::last_top_row() const {
  // A blank row keeps the bottom lines apart from the top sections.
  return bottom_lines() == 0 ? last_row : last_row - bottom_lines() - 1;
}

int InfoPanel::room(Section section) const {
  int row = first_row;
  for (Section before : top_sections) {
    if (before == section) {
      break;
    }
    if (!lines(before).empty()) {
      row += static_cast<int>(lines(before).size()) + 1;
    }
  }
  const int bottom = last_top_row();
  return bottom >= row ? bottom - row + 1 : 0;
}

std::vector<std::pair<int, std::string>> InfoPanel::rows() const {
  std::vector<std::pair<int, std::string>> result;
  const int bottom = last_top_row();
  int row = first_row;
  for (Section section : top_sections) {
    const std::vector<std::string>& section_lines = lines(section);
    if (section_lines.empty()) {
      continue;
    }
    if (row + static_cast<int>(section_lines.size()) - 1 > bottom) {
      break;
    }
    for (const std::string& line : section_lines) {
      result.emplace_back(row++, line);
    }
    ++row;
  }
  int bottom_row = last_row - bottom_lines() + 1;
  for (Section section : {Section::game_id, Section::help_hint}) {
    for (const std::string& line : lines(section)) {
      result.emplace_back(bottom_row++, line);
    }
  }
  return result;
}

const std::vector<std::string>& InfoPanel::lines(Section section) const {
  return sections_[index_of(section)];
}
