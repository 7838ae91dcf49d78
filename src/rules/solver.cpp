#include "solver.h"

#include <algorithm>
#include <cmath>

#include "colours.h"
#include "optimal_strategy.h"

namespace {

// Score counts that a partition of the candidates keeps, by exact and
// colour-only marks: each from none to a whole code.
constexpr int marks_per_kind = Settings::max_code_length + 1;
constexpr int score_slots = marks_per_kind * marks_per_kind;

int slot(const Marks& marks) { return marks.exact * marks_per_kind + marks.colour_only; }

// How much scoring one choice may do: keeps a hint within a few
// milliseconds however many codes are still possible.
constexpr long long score_budget = 1000000;
// Codes times candidates small enough to look ahead over: at four pegs up
// to 115 candidates; with longer codes, whose look ahead plays within the
// candidates, up to 385 at five pegs and 64 at six.
constexpr long long lookahead_budget = 150000;
constexpr long long long_lookahead_budget = 3000000;
// The scores one choice may make in all, its look ahead included: the
// size of the problem does not bound the play below it, so the work is
// counted. A count, not a clock, so that a history gets the same hint on
// every machine.
constexpr long long work_budget = 1500000;
// Past this many codes (four pegs of six colours) the look ahead plays
// within the candidates, where every code would cost too much.
constexpr std::size_t few_codes = 1296;

}  // namespace

// Opening guesses, fixed: two pairs, or pairs and singles at 5 and 6 pegs;
// as many colours as pegs where the code has no repeats, since only such a
// guess can be the code.
Code Solver::opening(int length, const Variant& variant) {
  Code code;
  if (variant.no_repeats && variant.colours >= length) {
    for (int i = 0; i < length; ++i) {
      code.push_back(PegColor(first_peg.number() + i));
    }
    return code;
  }
  static constexpr int pattern[] = {1, 1, 2, 2, 3, 4};
  for (int i = 0; i < length && i < 6; ++i) {
    // At four pegs the pairs are one pair and two singles.
    const int value = length == 4 && i >= 2 ? i : pattern[i];
    code.push_back(PegColor(first_peg.number() + (value - 1) % variant.colours));
  }
  code.resize(static_cast<std::size_t>(length > 0 ? length : 0), first_peg);
  return code;
}

Solver::Solver(int length, const Variant& variant, bool follow_tables)
    : length_(length), variant_(variant), follow_tables_(follow_tables) {
  // Values in play, counted from the lowest: an empty hole first, where the
  // code may have them.
  const int lowest = variant.lowest_value();
  const int values = variant.colours + 1 - lowest;
  std::vector<int> digits(static_cast<std::size_t>(length > 0 ? length : 0), 0);
  Code code(digits.size());
  for (;;) {
    bool fits = true;
    std::array<bool, colour_count + 1> used{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const int value = digits[i] + lowest;
      code[i] = value == 0 ? no_peg : PegColor(value);
      if (variant.no_repeats && value != 0) {
        fits = fits && !used[static_cast<std::size_t>(value)];
        used[static_cast<std::size_t>(value)] = true;
      }
    }
    if (fits) {
      codes_.push_back(PackedCode::of(code));
    }
    int position = length - 1;
    while (position >= 0 && digits[static_cast<std::size_t>(position)] == values - 1) {
      digits[static_cast<std::size_t>(position)] = 0;
      --position;
    }
    if (position < 0) {
      break;
    }
    ++digits[static_cast<std::size_t>(position)];
  }
  if (codes_.empty()) {
    // Too few colours for a code without repeats: refused before play.
    codes_.push_back(PackedCode::of(opening(length_, variant_)));
  }
}

std::vector<int> Solver::consistent(const std::vector<Clue>& clues) const {
  std::vector<PackedCode> guesses;
  for (const Clue& clue : clues) {
    guesses.push_back(PackedCode::of(clue.guess));
  }
  std::vector<int> result;
  for (std::size_t index = 0; index < codes_.size(); ++index) {
    bool fits = true;
    for (std::size_t turn = 0; turn < clues.size() && fits; ++turn) {
      fits = score_packed(codes_[index], guesses[turn]) == clues[turn].marks;
    }
    if (fits) {
      result.push_back(static_cast<int>(index));
    }
  }
  return result;
}

std::vector<int> Solver::narrowed(const std::vector<int>& candidates, const Clue& clue) const {
  const PackedCode guess = PackedCode::of(clue.guess);
  std::vector<int> result;
  for (const int index : candidates) {
    if (score_packed(codes_[static_cast<std::size_t>(index)], guess) == clue.marks) {
      result.push_back(index);
    }
  }
  return result;
}

namespace {

struct Ranked {
  int guess;
  int parts;
  bool candidate;
  long long squares;  // the parts' sizes squared, summed: the expected part's size, times the codes
  int worst;
};

// More parts first, a candidate preferred on a tie, then the smaller parts
// on average, then the smaller worst part.
bool ranks_before(const Ranked& a, const Ranked& b) {
  if (a.parts != b.parts) {
    return a.parts > b.parts;
  }
  if (a.candidate != b.candidate) {
    return a.candidate;
  }
  if (a.squares != b.squares) {
    return a.squares < b.squares;
  }
  if (a.worst != b.worst) {
    return a.worst < b.worst;
  }
  return a.guess < b.guess;
}

}  // namespace

std::vector<int> Solver::ranked_guesses(const std::vector<int>& candidates, std::size_t keep, long long& work,
                                        bool within_candidates) const {
  // Guesses from every code while that fits the budget, else from the
  // candidates, thinned out evenly when even they are too many.
  std::vector<int> pool;
  std::vector<int> judged = candidates;
  const long long all = static_cast<long long>(codes_.size()) * static_cast<long long>(candidates.size());
  if (all <= score_budget && !within_candidates) {
    for (std::size_t index = 0; index < codes_.size(); ++index) {
      pool.push_back(static_cast<int>(index));
    }
  } else {
    const auto most = static_cast<std::size_t>(std::sqrt(static_cast<double>(score_budget)));
    if (judged.size() > most) {
      std::vector<int> thinned;
      for (std::size_t i = 0; i < most; ++i) {
        thinned.push_back(judged[i * judged.size() / most]);
      }
      judged = thinned;
    }
    pool = judged;
  }
  // Every guess of the pool costs a little even over few codes.
  work += static_cast<long long>(pool.size()) * static_cast<long long>(judged.size() + 2);
  std::vector<Ranked> ranked;
  ranked.reserve(pool.size());
  // Both in increasing order: whether a guess is a candidate is found by
  // walking the two together.
  std::size_t next_candidate = 0;
  for (int guess_index : pool) {
    const PackedCode& guess = codes_[static_cast<std::size_t>(guess_index)];
    std::array<int, score_slots> sizes{};
    while (next_candidate < candidates.size() && candidates[next_candidate] < guess_index) {
      ++next_candidate;
    }
    const bool candidate = next_candidate < candidates.size() && candidates[next_candidate] == guess_index;
    Ranked entry{guess_index, 0, candidate, 0, 0};
    for (int code_index : judged) {
      int& size = sizes[static_cast<std::size_t>(slot(score_packed(codes_[static_cast<std::size_t>(code_index)], guess)))];
      entry.parts += size == 0 ? 1 : 0;
      entry.squares += 2 * size + 1;
      entry.worst = std::max(entry.worst, ++size);
    }
    ranked.push_back(entry);
  }
  keep = std::min(keep, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep), ranked.end(),
                    ranks_before);
  std::vector<int> result;
  for (std::size_t i = 0; i < keep; ++i) {
    result.push_back(ranked[i].guess);
  }
  return result;
}

// Depth cost of the greedy strategy below a guess: the deepest turn any
// candidate needs, then the turns summed over them.
std::optional<std::pair<int, long long>> Solver::greedy_cost(const std::vector<int>& candidates, int guess,
                                                             int turn, long long& work) const {
  std::array<std::vector<int>, score_slots> parts;
  work += static_cast<long long>(candidates.size());
  const PackedCode& packed = codes_[static_cast<std::size_t>(guess)];
  for (int index : candidates) {
    parts[static_cast<std::size_t>(slot(score_packed(codes_[static_cast<std::size_t>(index)], packed)))].push_back(index);
  }
  int deepest = turn;
  long long total = 0;
  for (std::size_t s = 0; s < parts.size(); ++s) {
    const std::vector<int>& part = parts[s];
    if (part.empty()) {
      continue;
    }
    if (static_cast<int>(s) == slot(Marks{length_, 0})) {
      total += turn;
      continue;
    }
    if (part.size() == 1) {
      deepest = std::max(deepest, turn + 1);
      total += turn + 1;
      continue;
    }
    if (part.size() == 2) {
      // One of the two, then the other: as the ranking would choose.
      deepest = std::max(deepest, turn + 2);
      total += 2 * turn + 3;
      continue;
    }
    // What the next ranking costs is known before it is made: the guesses
    // it weighs, each over the part, as ranked_guesses counts it.
    const bool within = codes_.size() > few_codes;
    const long long guesses = static_cast<long long>(within ? part.size() : codes_.size());
    if (work + guesses * static_cast<long long>(part.size() + 2) > work_budget) {
      return std::nullopt;
    }
    const std::optional<std::pair<int, long long>> below =
        greedy_cost(part, ranked_guesses(part, 1, work, within).front(), turn + 1, work);
    if (!below) {
      return std::nullopt;
    }
    deepest = std::max(deepest, below->first);
    total += below->second;
  }
  return std::make_pair(deepest, total);
}

Guess Solver::choose(const std::vector<int>& candidates, int turns_left, int turns_played) const {
  if (turns_played == 0) {
    return opening(length_, variant_);
  }
  if (candidates.size() <= 2 || turns_left <= 1) {
    return codes_[static_cast<std::size_t>(candidates.front())].unpacked();
  }
  // Where it is cheap, look ahead: of the few best splits, the one whose
  // greedy play below needs the fewest turns at worst, then in all.
  const long long budget = codes_.size() <= few_codes ? lookahead_budget : long_lookahead_budget;
  const bool look_ahead = static_cast<long long>(codes_.size()) * static_cast<long long>(candidates.size()) <= budget;
  long long work = 0;
  // Within the candidates a look ahead is cheap: longer codes weigh more
  // of the best splits.
  const std::size_t weighed = codes_.size() <= few_codes ? 8 : 16;
  const std::vector<int> best = ranked_guesses(candidates, look_ahead ? weighed : 1, work);
  int chosen = best.front();
  if (best.size() > 1) {
    // The best split stands unless a look ahead that fits the work shows a
    // better one: fewer turns in all, and the deepest turn weighed only
    // where it would pass one more turn than there are pegs.
    const int cap = length_ + 1 - turns_played;
    const auto key = [cap](const std::pair<int, long long>& cost) {
      return std::make_pair(std::max(cost.first, cap), cost.second);
    };
    std::optional<std::pair<int, long long>> chosen_cost = greedy_cost(candidates, chosen, 1, work);
    for (std::size_t i = 1; i < best.size() && chosen_cost; ++i) {
      const std::optional<std::pair<int, long long>> cost = greedy_cost(candidates, best[i], 1, work);
      if (!cost) {
        break;
      }
      if (key(*cost) < key(*chosen_cost)) {
        chosen = best[i];
        chosen_cost = cost;
      }
    }
  }
  return codes_[static_cast<std::size_t>(chosen)].unpacked();
}

Guess Solver::next_guess(const std::vector<Clue>& clues, int turns_left, bool must_fit) const {
  return next_guess_among(consistent(clues), clues, turns_left, must_fit);
}

Guess Solver::next_guess_among(const std::vector<int>& candidates, const std::vector<Clue>& clues, int turns_left,
                               bool must_fit) const {
  if (candidates.empty()) {
    // The marks cannot all be right; any legal code will do.
    return codes_.front().unpacked();
  }
  std::optional<Guess> strong;
  if (follow_tables_ && variant_.is_default() && turns_left > 1 && (length_ == 4 || length_ == 5)) {
    strong = strategy_guess(length_ == 4 ? optimal_strategy() : five_peg_strategy(), clues, length_);
  }
  if (!strong) {
    strong = choose(candidates, turns_left, static_cast<int>(clues.size()));
  }
  if (!must_fit) {
    return *strong;
  }
  for (int index : candidates) {
    if (codes_[static_cast<std::size_t>(index)].unpacked() == *strong) {
      return *strong;
    }
  }
  long long work = 0;
  return codes_[static_cast<std::size_t>(ranked_guesses(candidates, 1, work, true).front())].unpacked();
}

int default_code_index(const Guess& guess) {
  int index = 0;
  for (PegColor peg : guess) {
    if (peg.number() < 1 || peg.number() > 6) {
      return -1;
    }
    index = index * 6 + peg.number() - 1;
  }
  return index;
}

int Solver::turns_to_break(const Code& code, int turn_limit) const {
  std::vector<Clue> clues;
  std::vector<int> candidates = consistent(clues);
  for (int turn = 1; turn <= turn_limit; ++turn) {
    if (!clues.empty()) {
      candidates = narrowed(candidates, clues.back());
    }
    Guess guess = next_guess_among(candidates, clues, turn_limit - turn + 1);
    const Marks marks = marks_of(score_guess(code, guess));
    if (marks.exact == length_) {
      return turn;
    }
    clues.push_back(Clue{std::move(guess), marks});
  }
  return turn_limit + 1;
}

std::optional<Contradiction> first_contradiction(const std::vector<Clue>& clues, const Guess& guess,
                                                 bool blanks) {
  const PackedCode as_code = PackedCode::of(guess, blanks);
  for (std::size_t turn = 0; turn < clues.size(); ++turn) {
    const Marks would_get = score_packed(as_code, PackedCode::of(clues[turn].guess));
    const Marks& given = clues[turn].marks;
    if (would_get.exact != given.exact) {
      return Contradiction{TurnIndex::at(turn), true, given.exact, would_get.exact};
    }
    if (would_get.colour_only != given.colour_only) {
      return Contradiction{TurnIndex::at(turn), false, given.colour_only, would_get.colour_only};
    }
  }
  return std::nullopt;
}
