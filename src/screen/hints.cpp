#include <string>
#include <vector>

#include "colours.h"
#include "translation.h"
#include "game.h"
#include "text_wrap.h"
#include "hint.h"
#include "sentences.h"

void Game::show_hint() {
  if (!session_.hints_allowed()) {
    screen_.show_in_panel(InfoPanel::Section::hint, wrap_text(tr("No hints in this match."), InfoPanel::width));
    return;
  }
  const Hint hint = session_.hint();
  // TRANSLATORS: the hint's lines are 24 columns wide.
  std::vector<std::string> lines = {
      fill(tr_n("{1} code possible", "{1} codes possible", static_cast<long>(hint.possible)),
           {std::to_string(hint.possible)})};
  std::string line = tr("Try");
  for (std::size_t i = 0; i < hint.guess.size(); ++i) {
    const std::string word =
        std::string(name_of(hint.guess[i])) + (i + 1 < hint.guess.size() ? "," : "");
    if (display_width(line) + 1 + display_width(word) > static_cast<std::size_t>(InfoPanel::width)) {
      lines.push_back(line);
      line = " ";
    }
    line += " " + word;
  }
  lines.push_back(line);
  // Said where the hint is, where the panel has the room: the round is
  // helped from now on.
  screen_.panel().set(InfoPanel::Section::hint, lines);
  if (static_cast<int>(screen_.panel().lines(InfoPanel::Section::hint).size()) < screen_.panel().room(InfoPanel::Section::hint)) {
    lines.push_back(tr("Round now assisted"));
  }
  screen_.show_in_panel(InfoPanel::Section::hint, lines);
}

// The player's turns beside the solver's for the same code.
void Game::show_comparison() {
  screen_.show_in_panel(InfoPanel::Section::comparison,
                {sentences::comparison(round().won(), static_cast<int>(round().turns().size()),
                                       session_.solver_turns(), settings().max_guesses)});
}
