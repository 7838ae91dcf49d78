#include "info_panel.h"

namespace {

std::size_t index_of(InfoPanel::Section section) { return static_cast<std::size_t>(section); }

}  // namespace

void InfoPanel::set(Section section, std::vector<std::string> lines) {
  for (std::string& line : lines) {
    if (line.size() > static_cast<std::size_t>(width)) {
      line.resize(static_cast<std::size_t>(width));
    }
  }
  sections_[index_of(section)] = std::move(lines);
}

const std::vector<std::string>& InfoPanel::lines(Section section) const {
  return sections_[index_of(section)];
}

std::vector<std::pair<int, std::string>> InfoPanel::rows() const {
  std::vector<std::pair<int, std::string>> result;
  const std::vector<std::string>& help = lines(Section::help_hint);
  const int bottom = help.empty() ? last_row : last_row - static_cast<int>(help.size());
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
