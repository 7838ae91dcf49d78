#include <string>
#include <vector>

#include "analysis.h"
#include "colours.h"
#include "game.h"
#include "window_names.h"

const Solver& Game::solver() {
  // Made on first use: it holds every code of the length.
  if (!solver_) {
    solver_.emplace(secret_.length());
  }
  return *solver_;
}

void Game::show_hint() {
  const std::vector<Clue> clues = clues_of(round_);
  const std::size_t possible = solver().consistent(clues).size();
  const int turns_left = settings_.max_guesses - static_cast<int>(round_.turns().size());
  const Guess guess = solver().next_guess(clues, turns_left);
  std::vector<std::string> lines = {std::to_string(possible) +
                                    (possible == 1 ? " code possible" : " codes possible")};
  std::string line = "Try";
  for (std::size_t i = 0; i < guess.size(); ++i) {
    const std::string word = std::string(colour_of(guess[i])->name) + (i + 1 < guess.size() ? "," : "");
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

bool Game::guess_fits(const Guess& guess) {
  if (!settings_.hard) {
    return true;
  }
  const std::optional<Contradiction> contradiction = first_contradiction(clues_of(round_), guess);
  if (!contradiction) {
    return true;
  }
  const std::string kind = contradiction->exact ? (look_.letters ? "X" : "red")
                                                : (look_.letters ? "o" : "white");
  const std::string text = "turn " + std::to_string(contradiction->turn) + " gave " +
                           std::to_string(contradiction->given) + " " + kind +
                           (contradiction->given == 1 ? " mark" : " marks") +
                           "; this guess would get " + std::to_string(contradiction->would_get);
  show_input_text(text.c_str());
  return false;
}
