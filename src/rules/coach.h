#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "guess_cost.h"
#include "optimal_search.h"
#include "round.h"
#include "searched_figures.h"
#include "solver.h"

// How many turns, on average over the codes still possible, each guess of
// a round cost against perfect play from the same position: 0 for a best
// guess. At four pegs and six colours perfect play is the least total turns
// within the round's own limit (of five at least: no play breaks every code
// in fewer), found by the exact search, so the figures are exact; elsewhere
// they are estimates, against the solver's own choice, with the turns a set
// of codes needs judged from its size. A guess after which no play breaks
// every code within the turns left has no such figure, and is told so.
class Coach {
 public:
  // Figures searched for go to searched, which other coaches of the same
  // solver's setting may share.
  explicit Coach(const Solver& solver,
                 std::shared_ptr<SearchedFigures> searched = std::make_shared<SearchedFigures>());

  // A figure at which the search stops: the guess cost that much or more.
  static constexpr int most_cost = 1;
  // How far an estimate may be from perfect play's figure: the widest seen
  // was 0.67, over some thousands of positions of every variant where
  // both could be had.
  static constexpr double estimate_margin = 0.75;

  using GuessCost = ::GuessCost;
  std::vector<GuessCost> costs(const Round& round);
  // The figures as the estimate alone makes them, exact where no search is
  // needed: to be measured against the exact ones.
  std::vector<GuessCost> estimates(const Round& round);
  // The turns perfect play takes on average over every code of the
  // setting, where they are known exactly.
  std::optional<double> perfect_play(const Settings& settings) const;
  // The turns a round is judged within: its own, or five where it has fewer
  // at four pegs and six colours, as the strategy the hints follow plays it.
  int horizon(const Settings& settings) const;

 private:
  std::vector<GuessCost> judged(const Round& round, bool searched);
  // Codes the search may score for one figure: some milliseconds. Past it
  // the figure is an estimate, and says so.
  static constexpr long long search_budget = 5000000;
  // And for all of a round's: a round of ten turns of guesses that tell
  // little is still analysed within a few tens of milliseconds at four pegs.
  static constexpr long long round_search_budget = 8000000;
  // The positions the search keeps solved from round to round: some
  // hundreds of kilobytes at most.
  static constexpr std::size_t most_positions = std::size_t{1} << 12;
  // Codes few enough for each to be tried as a best guess.
  static constexpr std::size_t typed_codes = 200;
  std::optional<GuessCost> small_figure(const std::vector<int>& candidates, const Guess& guess, int turns_left) const;
  // Nothing where the search gives up, or no figure of a first guess's kind
  // is known.
  std::optional<GuessCost> exact_figure(const std::vector<int>& candidates, const std::vector<Clue>& so_far,
                                     const Guess& guess, const std::vector<int>& path, int max_turns);
  // known_best: the position's least total, where it is known already.
  std::optional<GuessCost> exact_cost(const std::vector<int>& candidates, const Guess& guess,
                                   const std::vector<int>& path, std::optional<int> known_best, int turns_left);
  int typed_best(const std::vector<int>& candidates, int turns_left, const std::vector<int>& path, int found);
  void better_guess(GuessCost& cost, const std::vector<int>& candidates, const std::vector<Clue>& so_far,
                    const std::vector<int>& path, int turns_left, bool searched);

  // A figure searched for before: its position, guess and turns left as
  // one number.
  static std::uint64_t figure_key(const std::vector<int>& candidates, const Guess& guess, int turns_left,
                                  int max_turns);

  const Solver& solver_;
  bool exact_;
  // Every searched figure, or that the search gave up.
  std::shared_ptr<SearchedFigures> searched_;
  // Made on first use, and kept: the positions it has solved are met again.
  std::unique_ptr<OptimalSearch> search_;
  long long round_budget_ = round_search_budget;  // what the round in hand may still spend
};
