#include "info_panel.h"

namespace {

std::size_t index_of(InfoPanel::Section section) { return static_cast<std::size_t>(section); }

}  // namespace

namespace {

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

int InfoPanel::room(Section section) const {
  const std::vector<std::string>& help = lines(Section::help_hint);
  int row = first_row;
  for (Section before : {Section::colour_key, Section::hint, Section::statistics, Section::game_id}) {
    if (before == section) {
      break;
    }
    if (!lines(before).empty()) {
      row += static_cast<int>(lines(before).size()) + 1;
    }
  }
  const int bottom = help.empty() ? last_row : last_row - static_cast<int>(help.size()) - 1;
  return bottom >= row ? bottom - row + 1 : 0;
}

const std::vector<std::string>& InfoPanel::lines(Section section) const {
  return sections_[index_of(section)];
}

std::vector<std::pair<int, std::string>> InfoPanel::rows() const {
  std::vector<std::pair<int, std::string>> result;
  const std::vector<std::string>& help = lines(Section::help_hint);
  const int bottom = help.empty() ? last_row : last_row - static_cast<int>(help.size()) - 1;
  int row = first_row;
  for (Section section : {Section::colour_key, Section::hint, Section::statistics, Section::game_id}) {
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
  int help_row = last_row - static_cast<int>(help.size()) + 1;
  for (const std::string& line : help) {
    result.emplace_back(help_row++, line);
  }
  return result;
}
