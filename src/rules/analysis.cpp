/*
 * Judges the guesses of a round against the solver and puts the verdict into words. The work has
 * two halves: analysis_figures replays the clues turn by turn, narrowing the codes still possible,
 * and stores compact numbers; analysis_text makes the report from those numbers and the round,
 * with no solver or coach. The packing of pegs, the rounding to hundredths and the double meaning
 * of a turn's value are agreed between the two halves, so a change in one needs the same in the
 * other.
 */
#include "analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "colours.h"
#include "rounding.h"
#include "scoring.h"
#include "turn_index.h"

std::string initials_of(const Code& pegs) {
  std::string text;
  for (PegColor peg : pegs) {
    if (!text.empty()) {
      text += ' ';
    }
    const Colour* colour = colour_of(peg);
    // A peg that has no colour is shown as a dash, which keeps the places of the others readable.
    text += colour == nullptr ? '-' : colour->letter;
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

// An exact 0.25 becomes +0.25 and an estimated one ~+0.25. A cost above zero that rounds to
// nothing is written as less than 0.01, unless it is a lower bound.
std::string cost_text(double turns, bool exact, bool at_least) {
  // Rounded as shown, so that a sum of shown figures agrees with its total.
  const long long hundredths = rounded(turns * 100);
  if (hundredths == 0 && turns > 0 && !at_least) {
    // +0.00 is a best guess's alone.
    return exact ? "<+0.01" : "~<+0.01";
  }
  char text[32];
  // The sign is printed apart from the digits because -5 hundredths divided by 100 is 0, which
  // would lose the minus.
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

std::string tenths_text(std::uint64_t tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Turns by their numbers: "turn 3", "turns 3 and 5", "turns 3, 4 and 5".
std::string turns_named(const std::vector<TurnIndex>& turns) {
  std::string text = turns.size() == 1 ? "turn " : "turns ";
  for (std::size_t i = 0; i < turns.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == turns.size() ? " and " : ", ") + std::to_string(turns[i].number());
  }
  return text;
}

// What the guesses cost is an average over the codes they left open; what
// the round took besides is the luck of the draw, told apart for a winner.
// Turns whose guess leaves codes the turns left cannot all break have no
// such figure and are named instead.
std::string cost_summary(const Round& round, double total, bool exact, bool at_least, bool below_hundredth,
                         const std::vector<TurnIndex>& unbreakable, std::optional<long long> perfect_hundredths) {
  // The shared sentence is written for one turn, so its first word is cut off by length and put
  // back as singular or plural. It has to begin with "leaves" for this to read well.
  const std::string but =
      unbreakable.empty() ? ""
                          : ", but for " + turns_named(unbreakable) + ", which " +
                                (unbreakable.size() == 1 ? "leaves" : "leave") +
                                std::string(unbreakable_text).substr(std::string("leaves").size());
  // Tiny costs reach the total as 0, since each turn was rounded before; the flag is what still
  // tells them from a perfect round.
  const std::string figure = below_hundredth && rounded(total * 100) == 0 ? (exact ? "<+0.01" : "~<+0.01")
                                                                            : cost_text(total, exact, at_least);
  // Short rounds are judged as rounds of five where perfect play is known.
  const std::string within =
      perfect_hundredths && round.settings().max_guesses < 5 ? " within five turns, the fewest that break every code" : "";
  // Perfect play's own figure, where known, is exact even where the
  // guesses' is an estimate.
  const std::string perfect =
      perfect_hundredths ? "'s " + hundredths_text(static_cast<double>(*perfect_hundredths) / 100.0) : "";
  if (!exact) {
    return "; on average the guesses cost " + figure + " turns against perfect play" + perfect + within +
           " (~ an estimate, within " + hundredths_text(Coach::estimate_margin) + " a guess)" + but;
  }
  std::string text = "; on average the guesses cost " + figure + " turns against perfect play";
  if (!perfect_hundredths) {
    return text + but;
  }
  const double expected = static_cast<double>(*perfect_hundredths) / 100.0;
  text += perfect + within;
  // Luck needs a whole total: with a lower bound or a turn left out of the sum, the difference
  // would not be luck alone.
  if (round.won() && !at_least && unbreakable.empty()) {
    // The turns to be expected from these guesses, less those taken. Perfect play of 4.34 and a
    // cost of 0.50, won in 4 turns, give 0.84 saved; a negative result is luck that cost turns.
    const double luck = expected + total - static_cast<double>(round.turns().size());
    const long long hundredths = rounded(luck * 100);
    if (hundredths != 0) {
      text += std::string(hundredths > 0 ? ", and luck saved " : ", and luck cost ") + hundredths_text(std::fabs(luck));
    }
  }
  return text + but;
}

struct Leaves {
  std::uint32_t most = 0;
  std::uint32_t average_tenths = 0;
};

// What a guess could leave of the candidates: the most codes an answer
// leaves, and on average over the candidates; a win leaves none to find.
Leaves leaves_of(const Solver& solver, const std::vector<int>& candidates, const Guess& guess) {
  // One counter for each pair of marks, at exact * 8 + colour_only, so 2 exact and 1 of colour
  // only land at 17. Both numbers must stay below 8.
  std::array<std::uint32_t, 64> sizes{};
  const PackedCode packed = PackedCode::of(guess);
  for (const int index : candidates) {
    const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], packed);
    if (marks.exact != solver.length()) {
      ++sizes[static_cast<std::size_t>(marks.exact * 8 + marks.colour_only)];
    }
  }
  Leaves leaves;
  double squares = 0;
  for (const std::uint32_t size : sizes) {
    leaves.most = std::max(leaves.most, size);
    // Each code in a group of a given size would leave that many, so the group adds its size
    // squared. Ten candidates split into a win, 3 and 6 give (9 + 36) / 10, or 4.5, kept as 45
    // tenths. The win adds nothing but still counts in the divisor.
    squares += static_cast<double>(size) * static_cast<double>(size);
  }
  if (!candidates.empty()) {
    leaves.average_tenths = static_cast<std::uint32_t>(rounded(squares * 10 / static_cast<double>(candidates.size())));
  }
  return leaves;
}

// Four bits a peg, the first peg lowest, each number raised by one: pegs 0, 1, 2, 3 become 0x4321.
// Numbers from -1 to 14 and up to eight pegs fit. A result of 0 is read later as no better guess.
std::uint32_t packed_pegs(const Code& code) {
  std::uint32_t pegs = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    pegs |= static_cast<std::uint32_t>(code[i].number() + 1) << (4 * i);
  }
  return pegs;
}

// Undoes packed_pegs. The length has to be given, as the packed number does not tell how many pegs
// it holds.
Code unpacked_pegs(std::uint64_t pegs, int length) {
  Code code;
  for (int i = 0; i < length; ++i) {
    code.push_back(PegColor(static_cast<int>(pegs >> (4 * i) & 15) - 1));
  }
  return code;
}

// The cap on a turn's value: 1048575, which is 10485.75 turns where it holds hundredths.
constexpr std::uint32_t most_value = (1U << 20) - 1;

}  // namespace

// Goes through the turns in order with two running states, the clues so far and the codes that fit
// them, both as they stood before the guess being judged. They move on at the end of each pass,
// after the figures that need the earlier state. The coach's costs are taken by turn, so there
// must be one for each.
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
  std::vector<int> before = solver.consistent(so_far);
  for (std::size_t turn = 0; turn < clues.size(); ++turn) {
    const Coach::GuessCost& cost = costs[turn];
    TurnFigures figure;
    // Rounded as shown, so that a sum of shown figures agrees with its total.
    const long long hundredths = rounded(cost.turns * 100);
    // Holds a count of lost codes for an unbreakable turn and hundredths of a turn otherwise;
    // readers must look at the unbreakable flag first. Negative costs become 0.
    figure.value = static_cast<std::uint32_t>(
        std::clamp<long long>(cost.unbreakable ? cost.lost : hundredths, 0, most_value));
    figure.exact = cost.exact ? 1 : 0;
    figure.at_least = cost.at_least ? 1 : 0;
    figure.unbreakable = cost.unbreakable ? 1 : 0;
    figure.past_breaking = cost.past_breaking ? 1 : 0;
    figure.below_hundredth = !cost.unbreakable && !cost.at_least && hundredths == 0 && cost.turns > 0 ? 1 : 0;
    // Checked against the earlier clues alone, so this guess's own clue may not be added yet.
    figure.fitted = first_contradiction(so_far, clues[turn].guess, settings.variant.blanks).has_value() ? 0 : 1;
    const Leaves played = leaves_of(solver, before, clues[turn].guess);
    figure.most_left = played.most;
    figure.average_tenths = played.average_tenths;
    const bool costly = cost.unbreakable || hundredths > 0 || figure.below_hundredth != 0;
    // A better guess is offered just where this one cost something, however little, and where it
    // differs from the one played.
    if (costly && cost.better >= 0) {
      const Code better = solver.codes()[static_cast<std::size_t>(cost.better)].unpacked();
      if (better != clues[turn].guess) {
        // Measured on the same codes as the guess played, so that the two sets of figures can be
        // compared.
        const Leaves leaves = leaves_of(solver, before, better);
        figure.better_pegs = packed_pegs(better);
        figure.better_exact = cost.better_exact ? 1 : 0;
        figure.better_most = leaves.most;
        figure.better_average_tenths = leaves.average_tenths;
      }
    }
    so_far.push_back(clues[turn]);
    std::vector<int> after = solver.narrowed(before, so_far.back());
    figure.left = static_cast<std::uint32_t>(after.size());
    // An unchanged count means the marks ruled nothing out. A winning guess is exempt: when one
    // code was left and it is played, the count stays at 1, yet the round is solved.
    figure.told_nothing =
        after.size() == before.size() && clues[turn].marks.exact != settings.code_length ? 1 : 0;
    before = std::move(after);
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
  bool below_hundredth = false;
  std::vector<TurnIndex> unbreakable;
  for (std::size_t turn = 0; turn < figures.turns.size(); ++turn) {
    const TurnFigures& figure = figures.turns[turn];
    // The value counts codes here, not hundredths, so it must stay out of the total; the turn is
    // named in the summary instead.
    if (figure.unbreakable != 0) {
      unbreakable.push_back(TurnIndex::at(turn));
      continue;
    }
    total += static_cast<double>(figure.value) / 100.0;
    // One estimated turn makes the whole total an estimate, and one lower bound makes it a lower
    // bound.
    exact = exact && figure.exact != 0;
    at_least = at_least || figure.at_least != 0;
    below_hundredth = below_hundredth || figure.below_hundredth != 0;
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
                     (turns.empty() ? ""
                                    : cost_summary(round, total, exact, at_least, below_hundredth, unbreakable,
                                                   figures.perfect_hundredths)) +
                     "\n";
  for (std::size_t turn = 0; turn < turns.size() && turn < figures.turns.size(); ++turn) {
    const TurnFigures& figure = figures.turns[turn];
    const int number = TurnIndex::at(turn).number();
    std::string line = (number < 10 ? "   " : "  ") + std::to_string(number) + "  " +
                       initials_of(turns[turn].guess) + "  " +
                       marks_text(marks_of(turns[turn].markers), settings.code_length);
    line += "  " + std::to_string(figure.left) + (figure.left == 1 ? " code left" : " codes left");
    if (figure.fitted == 0) {
      line += ", did not fit the marks before";
    }
    if (figure.unbreakable == 0) {
      line += "  " + (figure.below_hundredth != 0 ? std::string(figure.exact != 0 ? "<+0.01" : "~<+0.01")
                                                  : cost_text(static_cast<double>(figure.value) / 100.0,
                                                              figure.exact != 0, figure.at_least != 0));
      if (figure.told_nothing != 0) {
        line += ", told nothing new";
      }
    }
    text += line + "\n";
    if (figure.unbreakable != 0) {
      // No figure in turns exists: the sentence stands for it.
      text += std::string("        it ") + unbreakable_text +
              (figure.value > 0 ? " (" + std::to_string(figure.value) + " at best)" : "") +
              (figure.told_nothing != 0 ? ", and told nothing new" : "") + "\n";
    }
    // Zero stands for no better guess, as left by analysis_figures.
    if (figure.better_pegs != 0) {
      const Code better = unpacked_pegs(figure.better_pegs, settings.code_length);
      text += std::string("        better") + (figure.better_exact != 0 ? " " : ", by estimate, ") + initials_of(better) +
              (figure.past_breaking != 0   ? " (fewest left unbroken)"
               : figure.better_exact != 0 ? " (+0.00)"
               : figure.unbreakable != 0  ? ""
                                          : " (~+0.00)") +
              ": at most " + std::to_string(figure.better_most) + " left, " +
              tenths_text(figure.better_average_tenths) + " on average (this guess: " +
              std::to_string(figure.most_left) + ", " + tenths_text(figure.average_tenths) + ")\n";
    }
  }
  text += "      code " + initials_of(round.code()) + "\n";
  return text;
}
std::string analyse_round(const Round& round, int number, const Solver& solver, Coach& coach) {
  return analysis_text(round, number, analysis_figures(round, solver, coach));
}
