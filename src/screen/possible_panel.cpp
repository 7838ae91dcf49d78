#include <algorithm>
#include <string>
#include <vector>

#include "game.h"
#include "translation.h"
#include "possible_words.h"
#include "sentences.h"
#include "text_wrap.h"

namespace {

// The codes, as many to a row as the panel's width holds.
std::vector<std::string> code_rows(const std::vector<Code>& codes) {
  std::vector<std::string> rows;
  std::string row;
  for (const Code& code : codes) {
    const std::string letters = sentences::code_letters(code);
    if (!row.empty() && row.size() + 1 + letters.size() > static_cast<std::size_t>(InfoPanel::width)) {
      rows.push_back(row);
      row.clear();
    }
    row += (row.empty() ? "" : " ") + letters;
  }
  if (!row.empty()) {
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> panel_lines_of(const std::string& text) {
  return text.empty() ? std::vector<std::string>{} : wrap_text(text, InfoPanel::width);
}

}  // namespace

void Game::show_possible() {
  if (!session_.hints_allowed()) {
    screen_.show_in_panel(InfoPanel::Section::hint, wrap_text(tr("No hints in this match."), InfoPanel::width));
    return;
  }
  // A screenful is what the panel's free rows hold beside the words, with
  // the longest count the heading may give.
  screen_.panel().clear(InfoPanel::Section::hint);
  const int room = screen_.panel().room(InfoPanel::Section::hint);
  PossibleCodes widest;
  widest.count = PossibleCodes::most_listed;
  widest.codes.resize(PossibleCodes::most_listed);
  // The first time, a row says the round is assisted from now on.
  const int words = static_cast<int>(panel_lines_of(sentences::possible_heading(widest)).size() +
                                     panel_lines_of(sentences::possible_in_hard_mode(widest, settings())).size()) +
                    (round().assisted() ? 0 : 1);
  const std::size_t length = static_cast<std::size_t>(settings().code_length);
  const std::size_t per_row = (InfoPanel::width + 1) / (length + 1);
  // A row of them at least: where even that leaves no room, the panel
  // leaves the section out rather than cut it.
  const std::size_t fits = std::max<std::size_t>(room > words ? static_cast<std::size_t>(room - words) * per_row : 0,
                                                 per_row);
  const PossibleCodes possible = session_.possible_codes(fits);
  std::vector<std::string> lines = panel_lines_of(sentences::possible_heading(possible));
  for (std::string& row : code_rows(possible.codes)) {
    lines.push_back(std::move(row));
  }
  for (std::string& line : panel_lines_of(sentences::possible_in_hard_mode(possible, settings()))) {
    lines.push_back(std::move(line));
  }
  // Said the first time: the round is helped from now on.
  if (possible.newly_assisted && static_cast<int>(lines.size()) < room) {
    lines.push_back(tr("Round now assisted"));
  }
  screen_.show_in_panel(InfoPanel::Section::hint, lines);
}
