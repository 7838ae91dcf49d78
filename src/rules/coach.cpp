#include "coach.h"

#include <algorithm>
#include <array>
#include <utility>

#include "estimate.h"
#include "optimal_strategy.h"
#include "scoring.h"
#include "small_search.h"
#include "unbroken_codes.h"

namespace {

// The parts a guess splits the candidates into, by its marks, less the one
// it wins.
std::vector<std::vector<int>> parts_of(const Solver& solver, const std::vector<int>& candidates, const Guess& guess) {
  const PackedCode packed = PackedCode::of(guess);
  // By exact * 8 + colour only, in the order of the marks.
  std::array<std::vector<int>, 64> parts;
  for (int index : candidates) {
    const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], packed);
    if (marks.exact != solver.length()) {
      parts[static_cast<std::size_t>(marks.exact * 8 + marks.colour_only)].push_back(index);
    }
  }
  std::vector<std::vector<int>> result;
  for (std::vector<int>& part : parts) {
    if (!part.empty()) {
      result.push_back(std::move(part));
    }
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

// The first guess of least total: perfect play's.
const FirstGuessFigures& first_guess_figures_best(int max_turns) {
  const FirstGuessFigures* best = nullptr;
  for (const FirstGuessFigures& figures : first_guess_figures_within(max_turns)) {
    if (figures.total >= 0 && (best == nullptr || figures.total < best->total)) {
      best = &figures;
    }
  }
  return *best;
}

}  // namespace

int Coach::horizon(const Settings& settings) const {
  return exact_ ? std::max(settings.max_guesses, 5) : settings.max_guesses;
}

Coach::Coach(const Solver& solver, std::shared_ptr<SearchedFigures> searched)
    : solver_(solver), exact_(solver.length() == 4 && solver.variant().is_default()), searched_(std::move(searched)) {}

std::optional<double> Coach::perfect_play(const Settings& settings) const {
  if (!exact_) {
    return std::nullopt;
  }
  return static_cast<double>(first_guess_figures_best(horizon(settings)).total) /
         static_cast<double>(solver_.codes().size());
}

std::vector<Coach::GuessCost> Coach::costs(const Round& round) { return judged(round, true); }

std::vector<Coach::GuessCost> Coach::estimates(const Round& round) { return judged(round, false); }

std::vector<Coach::GuessCost> Coach::judged(const Round& round, bool searched) {
  round_budget_ = round_search_budget;
  const int max_turns = horizon(round.settings());
  std::vector<GuessCost> result;
  std::vector<Clue> so_far;
  std::vector<int> path;
  std::vector<int> candidates = solver_.consistent(so_far);
  for (const Turn& turn : round.turns()) {
    const int turns_left = max_turns - static_cast<int>(so_far.size());
    const int n = static_cast<int>(candidates.size());
    const std::vector<std::vector<int>> parts =
        candidates.empty() ? std::vector<std::vector<int>>{} : parts_of(solver_, candidates, turn.guess);
    std::optional<GuessCost> cost;
    if (candidates.empty()) {
      // Marks that cannot all be right leave nothing to measure.
      cost = exact_ ? GuessCost::exactly(0) : GuessCost::estimate(0);
    } else if (searched && SmallSearch::fits(solver_, candidates.size())) {
      cost = small_figure(candidates, turn.guess, turns_left);
    }
    if (!cost) {
      cost = proven_unbreakable(solver_, parts, turns_left - 1);
    }
    if (!cost && parts.size() == 1 && static_cast<int>(parts.front().size()) == n && turns_left - 1 >= n) {
      // It cannot win and tells no code from another: the position is the
      // same a turn later, with as many turns as its codes still to spare,
      // more than it can need: exactly one turn lost.
      cost = GuessCost::exactly(1.0);
    }
    if (!cost && searched && exact_) {
      // Only the costly searches are remembered: the few positions of
      // many codes take them, and the many small ones cost little again.
      const std::uint64_t key = figure_key(candidates, turn.guess, turns_left, max_turns);
      if (const std::optional<std::optional<GuessCost>> known = searched_->find(key)) {
        cost = *known;
      } else {
        cost = exact_figure(candidates, so_far, turn.guess, path, max_turns);
        searched_->add(key, cost);
      }
    }
    if (!cost && parts.size() == 1 && static_cast<int>(parts.front().size()) == n) {
      // Unsearched, a guess that tells nothing still costs the turn it
      // takes, and more where a turn less binds.
      cost = GuessCost::no_less_than(1.0);
    }
    if (!cost) {
      cost = GuessCost::estimate(0);
      // The better guess is the estimate's own yardstick, as an estimate.
      cost->turns = estimated_cost(solver_, exact_, candidates, so_far, turn.guess,
                                   round.settings().max_guesses - static_cast<int>(so_far.size()), cost->better);
    }
    if (cost->unbreakable && cost->better < 0 && !candidates.empty()) {
      // With two turns or one, the codes' own fate is quickly known: the
      // guess that leaves fewest unbroken.
      long long work = 0;
      if (const std::optional<Fewest> fewest = fewest_lost(solver_, candidates, turns_left, work)) {
        if (fewest->lost > 0) {
          cost->past_breaking = true;
          cost->better = fewest->guess;
          cost->better_exact = true;
        }
      }
    }
    if (cost->better < 0 && !candidates.empty() && (cost->unbreakable || cost->turns > 0 || !cost->exact)) {
      better_guess(*cost, candidates, so_far, path, turns_left, searched);
    }
    if (searched && exact_ && so_far.size() >= 2 && cost->better_exact && !cost->past_breaking &&
        (cost->unbreakable || cost->turns > 0)) {
      // The tables of the first two turns hold such a guess already.
      if (!search_) {
        search_ = std::make_unique<OptimalSearch>(5);
      }
      cost->better = typed_best(candidates, turns_left, path, cost->better);
    }
    result.push_back(*cost);
    so_far.push_back(Clue{turn.guess, marks_of(turn.markers)});
    path.push_back(default_code_index(turn.guess));
    candidates = solver_.narrowed(candidates, so_far.back());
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

// A few codes are searched whole, in any setting, within the turns left
// and no more.
std::optional<Coach::GuessCost> Coach::small_figure(const std::vector<int>& candidates, const Guess& guess,
                                                    int turns_left) const {
  SmallSearch search(solver_, candidates);
  GuessCost cost;
  cost.exact = true;
  cost.better = search.best_guess(turns_left);
  cost.better_exact = true;
  const int lost = search.lost_after(guess, turns_left);
  if (lost > 0) {
    cost.unbreakable = true;
    cost.lost = lost;
    cost.past_breaking = search.lost(turns_left) > 0;
    return cost;
  }
  const int best = search.least_total(turns_left);
  const int played = search.after(guess, turns_left);
  if (best >= SmallSearch::infinite || played >= SmallSearch::infinite) {
    return std::nullopt;
  }
  cost.turns = static_cast<double>(played - best) / static_cast<double>(candidates.size());
  return cost;
}

// On the strategy's lines its guess is a best one; elsewhere the search
// measures, within its budget.
std::optional<Coach::GuessCost> Coach::exact_figure(const std::vector<int>& candidates, const std::vector<Clue>& so_far,
                                          const Guess& guess, const std::vector<int>& path, int max_turns) {
  // The strategy is best within five turns; with more to spare, a few of
  // its guesses are bettered by a line that needs a sixth.
  const std::optional<Code> listed = max_turns == 5 ? strategy_guess(optimal_strategy(), so_far, 4) : std::nullopt;
  if (listed && *listed == guess) {
    GuessCost cost;
    cost.exact = true;
    return cost;
  }
  if (so_far.empty()) {
    // Every first guess is of one of a few kinds, each measured once by the
    // tool that made the strategy.
    const FirstGuessFigures* figures = figures_of_kind(guess, max_turns);
    if (figures == nullptr) {
      return std::nullopt;
    }
    const FirstGuessFigures& best = first_guess_figures_best(max_turns);
    GuessCost cost;
    cost.exact = true;
    cost.better = default_code_index(Code(best.guess.begin(), best.guess.end()));
    cost.better_exact = true;
    if (figures->total < 0) {
      cost.unbreakable = true;
    } else {
      cost.turns = static_cast<double>(figures->total - best.total) / static_cast<double>(candidates.size());
    }
    return cost;
  }
  // After a first guess, the position's least total is one of its kind's
  // figures: the symmetries that make it the kind's own guess keep every
  // total, and carry its best guess back.
  std::optional<int> known_best;
  int better = -1;
  const FirstGuessFigures* figures = so_far.size() == 1 ? figures_of_kind(so_far.front().guess, max_turns) : nullptr;
  if (figures != nullptr) {
    const Marks& marks = so_far.front().marks;
    const std::size_t answer = static_cast<std::size_t>(marks.exact * 5 + marks.colour_only);
    known_best = figures->by_answer[answer] < 0 ? OptimalSearch::infinite : figures->by_answer[answer];
    if (figures->best[answer] >= 0) {
      if (!search_) {
        search_ = std::make_unique<OptimalSearch>(5);
      }
      better = search_->carried_back(path.front(), default_code_index(Code(figures->guess.begin(), figures->guess.end())),
                                     figures->best[answer]);
    }
  }
  const std::vector<std::vector<int>> parts = parts_of(solver_, candidates, guess);
  if (figures != nullptr && max_turns - 1 >= 5 && parts.size() == 1 && parts.front().size() == candidates.size()) {
    // It tells nothing: the same position with a turn less, whose least
    // total the table for one turn fewer holds.
    const FirstGuessFigures* shorter = figures_of_kind(so_far.front().guess, max_turns - 1);
    const Marks& marks = so_far.front().marks;
    const int later = shorter->by_answer[static_cast<std::size_t>(marks.exact * 5 + marks.colour_only)];
    GuessCost cost;
    cost.exact = true;
    cost.better = better;
    cost.better_exact = better >= 0;
    if (later < 0) {
      cost.unbreakable = true;
    } else if (*known_best < OptimalSearch::infinite) {
      cost.turns = 1.0 + static_cast<double>(later - *known_best) / static_cast<double>(candidates.size());
      return cost;
    }
    // Past breaking in either: the search below says which.
    if (cost.unbreakable) {
      return cost;
    }
  }
  std::optional<GuessCost> cost = exact_cost(candidates, guess, path, known_best, max_turns - static_cast<int>(path.size()));
  if (cost && better >= 0) {
    cost->better = better;
    cost->better_exact = true;
  }
  return cost;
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
  search_->keep_at_most(most_positions);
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
  GuessCost cost;
  cost.exact = true;
  const int best = known_best ? *known_best : search_->within(candidates, turns_left, path);
  if (search_->exhausted()) {
    return std::nullopt;
  }
  if (!known_best && best < OptimalSearch::infinite) {
    cost.better = search_->guess_for(candidates, turns_left);
    cost.better_exact = cost.better >= 0;
  }
  if (best >= OptimalSearch::infinite) {
    // Past breaking already: whatever is played leaves codes unbroken.
    cost.unbreakable = true;
    cost.past_breaking = true;
    return cost;
  }
  const int enough = best + n * most_cost;
  std::vector<int> after = path;
  after.push_back(default_code_index(guess));
  std::vector<std::vector<int>> parts = parts_of(solver_, candidates, guess);
  std::sort(parts.begin(), parts.end(),
            [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
  int played = n;
  for (const std::vector<int>& part : parts) {
    const int sub = search_->within(part, turns_left - 1, after, enough - played);
    if (search_->exhausted()) {
      return std::nullopt;
    }
    if (sub >= OptimalSearch::infinite) {
      cost.unbreakable = true;
      return cost;
    }
    played += sub;
    if (played >= enough) {
      const int better = cost.better;
      const bool better_exact = cost.better_exact;
      cost = GuessCost::no_less_than(static_cast<double>(most_cost));
      cost.better = better;
      cost.better_exact = better_exact;
      return cost;
    }
  }
  cost.turns = static_cast<double>(played - best) / n;
  return cost;
}

// One of the codes still possible that does as well as the best guess
// found, where one does and the round may still spend the search: a guess
// the player could have typed, in hard mode too.
int Coach::typed_best(const std::vector<int>& candidates, int turns_left, const std::vector<int>& path, int found) {
  if (std::find(candidates.begin(), candidates.end(), found) != candidates.end() || round_budget_ <= 0 ||
      candidates.size() > typed_codes) {
    return found;
  }
  const long long budget = std::min(search_budget, round_budget_);
  search_->keep_at_most(most_positions);
  search_->set_budget(budget);
  const int best = search_->within(candidates, turns_left, path);
  int typed = found;
  for (const int member : candidates) {
    if (search_->exhausted() || best >= OptimalSearch::infinite) {
      break;
    }
    std::vector<int> after = path;
    after.push_back(member);
    int played = static_cast<int>(candidates.size());
    for (const std::vector<int>& part : parts_of(solver_, candidates, solver_.codes()[static_cast<std::size_t>(member)].unpacked())) {
      played += search_->within(part, turns_left - 1, after, best - played + 1);
      if (played > best || search_->exhausted()) {
        break;
      }
    }
    if (played == best && !search_->exhausted()) {
      typed = member;
      break;
    }
  }
  round_budget_ -= budget - std::max(0LL, search_->work_left());
  return typed;
}

// A best guess where the figure came with none: the exact search's where it
// finds one within what the round may still spend, else the estimate's own
// yardstick, as an estimate.
void Coach::better_guess(GuessCost& cost, const std::vector<int>& candidates, const std::vector<Clue>& so_far,
                         const std::vector<int>& path, int turns_left, bool searched) {
  if (searched && exact_ && round_budget_ > 0) {
    if (!search_) {
      search_ = std::make_unique<OptimalSearch>(5);
    }
    const long long budget = std::min(search_budget, round_budget_);
    search_->keep_at_most(most_positions);
    search_->set_budget(budget);
    const int best = search_->within(candidates, turns_left, path);
    round_budget_ -= budget - std::max(0LL, search_->work_left());
    if (!search_->exhausted() && best >= OptimalSearch::infinite) {
      cost.past_breaking = true;
    }
    if (!search_->exhausted() && best < OptimalSearch::infinite) {
      cost.better = search_->guess_for(candidates, turns_left);
      cost.better_exact = cost.better >= 0;
      if (cost.better >= 0) {
        return;
      }
    }
  }
  int choice = -1;
  static_cast<void>(estimated_cost(solver_, exact_, candidates, so_far,
                                   solver_.codes()[static_cast<std::size_t>(candidates.front())].unpacked(), turns_left,
                                   choice));
  cost.better = choice;
  cost.better_exact = false;
}

