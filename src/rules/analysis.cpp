#include "analysis.h"
#include "translation.h"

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
    // TRANSLATORS: follows the round's first sentence; {1} and {2} are
    // figures in turns.
    return fill(tr("; on average the guesses cost {1} turns against perfect play (~ an estimate, within {2} a guess)"),
                {cost_text(total, false), hundredths_text(Coach::estimate_margin)});
  }
  std::string text =
      fill(tr("; on average the guesses cost {1} turns against perfect play"), {cost_text(total, true, at_least)});
  if (!perfect_hundredths) {
    return text;
  }
  const double expected = static_cast<double>(*perfect_hundredths) / 100.0;
  // TRANSLATORS: follows "against perfect play": its own figure.
  text += fill(tr("'s {1}"), {hundredths_text(expected)});
  if (round.won() && !at_least) {
    const double luck = expected + total - static_cast<double>(round.turns().size());
    const long long hundredths = rounded(luck * 100);
    if (hundredths != 0) {
      text += fill(hundredths > 0 ? tr(", and luck saved {1}") : tr(", and luck cost {1}"), {hundredths_text(std::fabs(luck))});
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
  const std::string limit = std::to_string(settings.max_guesses);
  const std::string solver =
      figures.par > settings.max_guesses ? fill(tr("more than {1}"), {limit}) : std::to_string(figures.par);
  // TRANSLATORS: {1} the round's number, {2} the turns played, {3} the
  // turns it had, {4} what the solver needs ("5", "more than 10").
  const char* pattern =
      round.won()         ? tr_n("Round {1}: won in {2} of {3} turn; the solver needs {4}",
                                 "Round {1}: won in {2} of {3} turns; the solver needs {4}", settings.max_guesses)
      : round.abandoned() ? tr_n("Round {1}: left after {2} of {3} turn; the solver needs {4}",
                                 "Round {1}: left after {2} of {3} turns; the solver needs {4}", settings.max_guesses)
                          : tr_n("Round {1}: lost after {2} of {3} turn; the solver needs {4}",
                                 "Round {1}: lost after {2} of {3} turns; the solver needs {4}", settings.max_guesses);
  std::string text = fill(pattern, {std::to_string(number), played, limit, solver}) +
                     (turns.empty() ? "" : cost_summary(round, total, exact, at_least, figures.perfect_hundredths)) +
                     "\n";
  for (std::size_t turn = 0; turn < turns.size() && turn < figures.turns.size(); ++turn) {
    const TurnFigures& figure = figures.turns[turn];
    std::string line = (turn + 1 < 10 ? "   " : "  ") + std::to_string(turn + 1) + "  " +
                       initials_of(turns[turn].guess) + "  " +
                       marks_text(marks_of(turns[turn].markers), settings.code_length);
    line += "  " + fill(tr_n("{1} code left", "{1} codes left", static_cast<long>(figure.left)),
                        {std::to_string(figure.left)});
    if (figure.fitted == 0) {
      line += tr(", did not fit the marks before");
    }
    line += "  " + cost_text(static_cast<double>(figure.cost_hundredths) / 100.0, figure.exact != 0, figure.at_least != 0);
    text += line + "\n";
  }
  text += fill(tr("      code {1}\n"), {initials_of(round.code())});
  return text;
}

std::string analyse_round(const Round& round, int number, const Solver& solver, Coach& coach) {
  return analysis_text(round, number, analysis_figures(round, solver, coach));
}
