/*
 * Turns the solver's knowledge into short texts for the player: a hint with the number of codes
 * left and a guess to try, a comparison of turns after a round, and the reason a guess is refused.
 * The hint and the comparison share the one solver that solver() keeps, and go to the info panel;
 * taking a hint also marks the round as assisted.
 */
#include <string>
#include <vector>

#include "colours.h"
#include "game.h"
#include "hint.h"

const Solver& Game::solver() {
  // Made on first use: it holds every code of the length.
  if (!solver_) {
    solver_.emplace(settings_.code_length, settings_.variant);
  }
  return *solver_;
}

void Game::show_hint() {
  const Hint hint = hint_for(round_, solver());
  std::vector<std::string> lines = {std::to_string(hint.possible) +
                                    (hint.possible == 1 ? " code possible" : " codes possible")};
  std::string line = "Try";
  for (std::size_t i = 0; i < hint.guess.size(); ++i) {
    const std::string word =
        std::string(name_of(hint.guess[i])) + (i + 1 < hint.guess.size() ? "," : "");
    // The added 1 is the space before the word. A word that would pass the panel's width starts a
    // new line, indented by two spaces in all.
    if (line.size() + 1 + word.size() > static_cast<std::size_t>(InfoPanel::width)) {
      lines.push_back(line);
      line = " ";
    }
    line += " " + word;
  }
  lines.push_back(line);
  round_.mark_assisted();
  show_in_panel(InfoPanel::Section::hint, lines);
}

// The player's turns beside the solver's for the same code.
void Game::show_comparison() {
  const int limit = settings_.max_guesses;
  const int par = solver().turns_to_break(round_.code(), limit);
  // A par above the limit is shown only as a bound: with a limit of 10, 11 becomes ">10".
  const std::string solver_turns = par > limit ? ">" + std::to_string(limit) : std::to_string(par);
  show_in_panel(InfoPanel::Section::comparison,
                {round_.won() ? "You " + std::to_string(round_.turns().size()) + ", solver " + solver_turns
                              : "Solver: " + solver_turns});
}

std::string Game::refusal_text(const Contradiction& contradiction) const {
  // Plainly which turn, and how: had that guess met this one as the code.
  const std::string kind = contradiction.exact ? (look_.letters ? "X" : "red") : (look_.letters ? "o" : "white");
  return "Turn " + std::to_string(contradiction.turn) + " had " + std::to_string(contradiction.given) + " " + kind +
         (contradiction.given == 1 ? " mark" : " marks") + "; " + std::to_string(contradiction.would_get) +
         " if this guess were the code";
}
