#include "coach.h"

#include <algorithm>
#include <map>
#include <utility>

#include "count_log.h"
#include "optimal_strategy.h"
#include "scoring.h"
#include "small_search.h"

namespace {

// The parts a guess splits the candidates into, by its marks, less the one
// it wins.
std::vector<std::vector<int>> parts_of(const Solver& solver, const std::vector<int>& candidates, const Guess& guess) {
  const PackedCode packed = PackedCode::of(guess);
  std::map<std::pair<int, int>, std::vector<int>> parts;
  for (int index : candidates) {
    const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], packed);
    if (marks.exact != solver.length()) {
      parts[{marks.exact, marks.colour_only}].push_back(index);
    }
  }
  std::vector<std::vector<int>> result;
  for (auto& part : parts) {
    result.push_back(std::move(part.second));
  }
  return result;
}

// Perfect play keeps to five turns where the round allows no more, and to
// none of its own where it allows six or more: none needs a seventh.
const std::vector<FirstGuessFigures>& first_guess_figures_within(int max_turns) {
  return max_turns <= 5 ? first_guess_figures() : first_guess_figures_unbounded();
}

// The figures of the first guess's kind: a guess is of the kind whose
// colours repeat as often as its own do.
const FirstGuessFigures* figures_of_kind(const Guess& guess, int max_turns) {
  const auto repeats = [](const auto& pegs) {
    std::array<int, 8> counts{};
    for (PegColor peg : pegs) {
      ++counts[static_cast<std::size_t>(std::clamp(peg.number(), 0, 7))];
    }
    std::sort(counts.begin(), counts.end());
    return counts;
  };
  if (default_code_index(guess) < 0) {
    return nullptr;
  }
  for (const FirstGuessFigures& figures : first_guess_figures_within(max_turns)) {
    if (repeats(figures.guess) == repeats(guess)) {
      return &figures;
    }
  }
  return nullptr;
}

// The least total of any first guess: perfect play's.
int first_guess_figures_best(int max_turns) {
  int best = OptimalSearch::infinite;
  for (const FirstGuessFigures& figures : first_guess_figures_within(max_turns)) {
    best = std::min(best, figures.total);
  }
  return best;
}

}  // namespace

Coach::Coach(const Solver& solver, std::shared_ptr<SearchedFigures> searched)
    : solver_(solver), exact_(solver.length() == 4 && solver.variant().is_default()), searched_(std::move(searched)) {}

std::optional<double> Coach::perfect_play(const Settings& settings) const {
  if (!exact_) {
    return std::nullopt;
  }
  return static_cast<double>(first_guess_figures_best(std::max(settings.max_guesses, 5))) /
         static_cast<double>(solver_.codes().size());
}

std::vector<Coach::GuessCost> Coach::costs(const Round& round) { return judged(round, true); }

std::vector<Coach::GuessCost> Coach::estimates(const Round& round) { return judged(round, false); }

std::vector<Coach::GuessCost> Coach::judged(const Round& round, bool searched) {
  round_budget_ = round_search_budget;
  // A round of fewer turns than five is judged as one of five, as the
  // strategy the hints follow plays it.
  const int max_turns = exact_ ? std::max(round.settings().max_guesses, 5) : round.settings().max_guesses;
  std::vector<GuessCost> result;
  std::vector<Clue> so_far;
  std::vector<int> path;
  for (const Turn& turn : round.turns()) {
    const std::vector<int> candidates = solver_.consistent(so_far);
    const int turns_before = static_cast<int>(so_far.size());
    const std::vector<std::vector<int>> parts =
        candidates.empty() ? std::vector<std::vector<int>>{} : parts_of(solver_, candidates, turn.guess);
    if (candidates.empty()) {
      // Marks that cannot all be right leave nothing to measure.
      result.push_back(exact_ ? GuessCost::exactly(0) : GuessCost::estimate(0));
    } else if (parts.size() == 1 && parts.front().size() == candidates.size()) {
      // It cannot win and tells no code from another: the position is the
      // same a turn later, exactly one turn lost.
      result.push_back(GuessCost::exactly(1.0));
    } else {
      std::optional<GuessCost> cost;
      if (searched && SmallSearch::fits(solver_, candidates.size())) {
        cost = small_figure(candidates, turn.guess, max_turns - turns_before);
      }
      if (searched && !cost && exact_) {
        // Only the costly searches are remembered: the few positions of
        // many codes take them, and the many small ones cost little again.
        const std::uint64_t key = figure_key(candidates, turn.guess, max_turns - turns_before, max_turns);
        if (const std::optional<std::optional<GuessCost>> known = searched_->find(key)) {
          cost = *known;
        } else {
          cost = exact_figure(candidates, so_far, turn.guess, path, max_turns);
          searched_->add(key, cost);
        }
      }
      result.push_back(cost ? *cost
                            : GuessCost::estimate(estimated_cost(candidates, so_far, turn.guess,
                                                                round.settings().max_guesses - turns_before)));
    }
    so_far.push_back(Clue{turn.guess, marks_of(turn.markers)});
    path.push_back(default_code_index(turn.guess));
  }
  return result;
}

std::uint64_t Coach::figure_key(const std::vector<int>& candidates, const Guess& guess, int turns_left, int max_turns) {
  // FNV-1a over the codes, then the guess and the turns.
  std::uint64_t hash = 14695981039346656037ULL;
  const auto add = [&hash](long long value) {
    hash ^= static_cast<std::uint64_t>(value);
    hash *= 1099511628211ULL;
  };
  for (const int code : candidates) {
    add(code);
  }
  add(-1);
  for (const PegColor peg : guess) {
    add(peg.number());
  }
  add(turns_left);
  add(max_turns);
  return hash;
}

// A few codes are searched whole, in any setting. Where the turns left
// cannot break them all, as few more as they need, as elsewhere.
std::optional<Coach::GuessCost> Coach::small_figure(const std::vector<int>& candidates, const Guess& guess,
                                                    int turns_left) const {
  SmallSearch search(solver_, candidates);
  for (int allowed = std::max(1, turns_left); allowed <= turns_left + OptimalSearch::stretch; ++allowed) {
    const int best = search.least_total(allowed);
    if (best < SmallSearch::infinite) {
      const int played = search.after(guess, allowed);
      if (played >= SmallSearch::infinite) {
        return std::nullopt;
      }
      return GuessCost::exactly(static_cast<double>(played - best) / static_cast<double>(candidates.size()));
    }
  }
  return std::nullopt;
}

// On the strategy's lines its guess is a best one; elsewhere the search
// measures, within its budget.
std::optional<Coach::GuessCost> Coach::exact_figure(const std::vector<int>& candidates, const std::vector<Clue>& so_far,
                                          const Guess& guess, const std::vector<int>& path, int max_turns) {
  // The strategy is best within five turns; with more to spare, a few of
  // its guesses are bettered by a line that needs a sixth.
  const std::optional<Code> listed = max_turns == 5 ? strategy_guess(optimal_strategy(), so_far, 4) : std::nullopt;
  if (listed && *listed == guess) {
    return GuessCost::exactly(0.0);
  }
  if (so_far.empty()) {
    // Every first guess is of one of a few kinds, each measured once by the
    // tool that made the strategy.
    const FirstGuessFigures* figures = figures_of_kind(guess, max_turns);
    if (figures == nullptr) {
      return std::nullopt;
    }
    return GuessCost::exactly(static_cast<double>(figures->total - first_guess_figures_best(max_turns)) /
                              static_cast<double>(candidates.size()));
  }
  // After a first guess, the position's least total is one of its kind's
  // figures: the symmetries that make it the kind's own guess keep every
  // total.
  std::optional<int> known_best;
  const FirstGuessFigures* figures = so_far.size() == 1 ? figures_of_kind(so_far.front().guess, max_turns) : nullptr;
  if (figures != nullptr) {
    const Marks& marks = so_far.front().marks;
    known_best = figures->by_answer[static_cast<std::size_t>(marks.exact * 5 + marks.colour_only)];
  }
  return exact_cost(candidates, guess, path, known_best, max_turns - static_cast<int>(path.size()));
}

// The least total over the candidates against the guess's, within the
// turns left. A guess that costs a turn or more is told so, with no more
// search than that takes.
std::optional<Coach::GuessCost> Coach::exact_cost(const std::vector<int>& candidates, const Guess& guess,
                                        const std::vector<int>& path, std::optional<int> known_best,
                                        int turns_left) {
  if (!search_) {
    search_ = std::make_unique<OptimalSearch>(5);
  }
  if (round_budget_ <= 0) {
    return std::nullopt;
  }
  // Whatever this figure spends, the round's figures after it go without.
  const long long budget = std::min(search_budget, round_budget_);
  search_->set_budget(budget);
  struct Spent {
    OptimalSearch& search;
    long long budget;
    long long& left;
    ~Spent() { left -= budget - std::max(0LL, search.work_left()); }
  } spent{*search_, budget, round_budget_};
  const int n = static_cast<int>(candidates.size());
  const int best = known_best ? *known_best : search_->least_total(candidates, turns_left, path);
  if (search_->exhausted() || best >= OptimalSearch::infinite) {
    return std::nullopt;
  }
  const int enough = best + n * most_cost;
  std::vector<int> after = path;
  after.push_back(default_code_index(guess));
  std::vector<std::vector<int>> parts = parts_of(solver_, candidates, guess);
  std::sort(parts.begin(), parts.end(),
            [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
  int played = n;
  for (const std::vector<int>& part : parts) {
    played = std::min(OptimalSearch::infinite, played + search_->least_total(part, turns_left - 1, after, enough - played));
    if (search_->exhausted()) {
      return std::nullopt;
    }
    if (played >= enough) {
      return GuessCost::no_less_than(static_cast<double>(most_cost));
    }
  }
  return GuessCost::exactly(static_cast<double>(played - best) / n);
}

// The turns a set of codes needs, judged from its size: one code takes a
// turn, two take three between them, and beyond, each guess can split the
// codes into as many parts as it has answers less one.
double Coach::estimated_cost(const std::vector<int>& candidates, const std::vector<Clue>& clues, const Guess& guess,
                             int turns_left) const {
  const int length = solver_.length();
  const double log_branching = log_of_count(static_cast<std::uint64_t>((length + 1) * (length + 2) / 2 - 2));
  const auto needed = [log_branching](std::size_t size) {
    const double m = static_cast<double>(size);
    return size <= 2 ? 2 * m - 1 : m * (1 + log_of_count(size) / log_branching);
  };
  const auto total = [&](const Guess& tried) {
    double sum = 0;
    for (const std::vector<int>& part : parts_of(solver_, candidates, tried)) {
      sum += needed(part.size());
    }
    return sum;
  };
  const Guess choice = solver_.next_guess(clues, std::max(1, turns_left));
  // No guess can do better than the best one: an estimate below nothing
  // is the estimate's own error.
  return std::max(0.0, (total(guess) - total(choice)) / static_cast<double>(candidates.size()));
}
