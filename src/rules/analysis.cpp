#include "analysis.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "colours.h"
#include "rounding.h"

std::string initials_of(const Code& pegs) {
  std::string text;
  for (PegColor peg : pegs) {
    if (!text.empty()) {
      text += ' ';
    }
    const Colour* colour = colour_of(peg);
    text += colour == nullptr ? '-' : words_of(*colour).letter;
  }
  return text;
}

std::vector<Clue> clues_of(const Round& round) {
  std::vector<Clue> clues;
  for (const Turn& turn : round.turns()) {
    clues.push_back(Clue{turn.guess, marks_of(turn.markers)});
  }
  return clues;
}

std::string cost_text(double turns, bool exact, bool at_least) {
  // Rounded as shown, so that a sum of shown figures agrees with its total.
  const long long hundredths = rounded(turns * 100);
  char text[32];
  std::snprintf(text, sizeof text, "%s%s%c%lld.%02lld", at_least ? ">=" : "", exact ? "" : "~",
                hundredths < 0 ? '-' : '+',
                std::llabs(hundredths) / 100, std::llabs(hundredths) % 100);
  return text;
}

namespace {

// Two places, unsigned.
std::string hundredths_text(double turns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rounded(turns * 100)) / 100.0);
  return text;
}

// What the guesses cost is an average over the codes they left open; what
// the round took besides is the luck of the draw, told apart for a winner.
std::string cost_summary(const Round& round, double total, bool exact, bool at_least,
                         std::optional<long long> perfect_hundredths) {
  if (!exact) {
    return "; on average the guesses cost " + cost_text(total, false) + " turns against perfect play (~ an estimate, within " +
           hundredths_text(Coach::estimate_margin) + " a guess)";
  }
  std::string text = "; on average the guesses cost " + cost_text(total, true, at_least) + " turns against perfect play";
  if (!perfect_hundredths) {
    return text;
  }
  const double expected = static_cast<double>(*perfect_hundredths) / 100.0;
  text += "'s " + hundredths_text(expected);
  if (round.won() && !at_least) {
    const double luck = expected + total - static_cast<double>(round.turns().size());
    const long long hundredths = rounded(luck * 100);
    if (hundredths != 0) {
      text += std::string(hundredths > 0 ? ", and luck saved " : ", and luck cost ") + hundredths_text(std::fabs(luck));
    }
  }
  return text;
}

}  // namespace

RoundFigures analysis_figures(const Round& round, const Solver& solver, Coach& coach) {
  const Settings& settings = round.settings();
  const std::vector<Clue> clues = clues_of(round);
  RoundFigures figures;
  figures.par = solver.turns_to_break(round.code(), settings.max_guesses);
  if (const std::optional<double> perfect = coach.perfect_play(settings)) {
    figures.perfect_hundredths = rounded(*perfect * 100);
  }
  const std::vector<Coach::GuessCost> costs = coach.costs(round);
  std::vector<Clue> so_far;
  for (std::size_t turn = 0; turn < clues.size(); ++turn) {
    TurnFigures figure;
    // Rounded as shown, so that a sum of shown figures agrees with its total.
    figure.cost_hundredths = static_cast<std::int32_t>(rounded(costs[turn].turns * 100));
    figure.exact = costs[turn].exact ? 1 : 0;
    figure.at_least = costs[turn].at_least ? 1 : 0;
    figure.fitted = first_contradiction(so_far, clues[turn].guess, settings.variant.blanks).has_value() ? 0 : 1;
    so_far.push_back(clues[turn]);
    figure.left = static_cast<std::uint32_t>(solver.consistent(so_far).size());
    figures.turns.push_back(figure);
  }
  return figures;
}

std::string analysis_text(const Round& round, int number, const RoundFigures& figures) {
  const Settings& settings = round.settings();
  const std::vector<Turn>& turns = round.turns();
  double total = 0;
  bool exact = true;
  bool at_least = false;
  for (const TurnFigures& figure : figures.turns) {
    total += static_cast<double>(figure.cost_hundredths) / 100.0;
    exact = exact && figure.exact != 0;
    at_least = at_least || figure.at_least != 0;
  }
  const std::string played = std::to_string(turns.size());
  std::string text = "Round " + std::to_string(number) + ": " +
                     (round.won()         ? "won in " + played
                      : round.abandoned() ? "left after " + played
                                          : "lost after " + played) +
                     " of " + std::to_string(settings.max_guesses) +
                     (settings.max_guesses == 1 ? " turn" : " turns") + "; the solver needs " +
                     (figures.par > settings.max_guesses ? "more than " + std::to_string(settings.max_guesses)
                                                         : std::to_string(figures.par)) +
                     (turns.empty() ? "" : cost_summary(round, total, exact, at_least, figures.perfect_hundredths)) +
                     "\n";
  for (std::size_t turn = 0; turn < turns.size() && turn < figures.turns.size(); ++turn) {
    const TurnFigures& figure = figures.turns[turn];
    std::string line = (turn + 1 < 10 ? "   " : "  ") + std::to_string(turn + 1) + "  " +
                       initials_of(turns[turn].guess) + "  " +
                       marks_text(marks_of(turns[turn].markers), settings.code_length);
    line += "  " + std::to_string(figure.left) + (figure.left == 1 ? " code left" : " codes left");
    if (figure.fitted == 0) {
      line += ", did not fit the marks before";
    }
    line += "  " + cost_text(static_cast<double>(figure.cost_hundredths) / 100.0, figure.exact != 0, figure.at_least != 0);
    text += line + "\n";
  }
  text += "      code " + initials_of(round.code()) + "\n";
  return text;
}

std::string analyse_round(const Round& round, int number, const Solver& solver, Coach& coach) {
  return analysis_text(round, number, analysis_figures(round, solver, coach));
}
