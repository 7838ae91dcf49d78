/*
 * Searches every way to play on against a handful of codes, held as bits of a mask. The
 * constructor reduces all guesses to the distinct patterns of answers they give; least and lost
 * then try each pattern, split the mask by answer and recurse into the parts with one turn fewer.
 * least finds the smallest total of turns, and lost the fewest codes left unbroken where least
 * says infinite. Both remember results by mask and turns left, so the codes and their order must
 * stay fixed for the object's life.
 */
#include "small_search.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "scoring.h"

namespace {

// The answer that wins, apart from every other.
constexpr std::uint64_t win = 63;

int count_of(std::uint32_t mask) { return static_cast<int>(std::bitset<32>(mask).count()); }

}  // namespace

// The solver is held by reference and must outlive this object. Its codes are each scored against
// each of the few here, the work that fits bounds.
SmallSearch::SmallSearch(const Solver& solver, const std::vector<int>& codes) : solver_(solver), codes_(codes) {
  std::vector<std::pair<Answers, int>> every;
  every.reserve(solver.codes().size());
  for (std::size_t index = 0; index < solver.codes().size(); ++index) {
    every.emplace_back(answers_of(solver.codes()[index]), static_cast<int>(index));
  }
  // Sorting by answers, then index, brings equal patterns together with the lowest index first,
  // which is the one kept for the kind.
  std::sort(every.begin(), every.end());
  for (const auto& [answers, index] : every) {
    if (kinds_.empty() || kinds_.back() != answers) {
      kinds_.push_back(answers);
      kind_codes_.push_back(index);
    }
  }
}

SmallSearch::Answers SmallSearch::answers_of(const PackedCode& guess) const {
  Answers answers = 0;
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const Marks marks = score_packed(solver_.codes()[static_cast<std::size_t>(codes_[i])], guess);
    // One exact and two of colour only give 10. A win is 63 at any length, which no other answer
    // reaches, so later steps need not know the length.
    const std::uint64_t answer =
        marks.exact == solver_.length() ? win : static_cast<std::uint64_t>(marks.exact * 8 + marks.colour_only);
    answers |= answer << (6 * i);
  }
  return answers;
}

int SmallSearch::after(const Guess& guess, int turns_left) {
  const Answers answers = answers_of(PackedCode::of(guess));
  // If all codes answer alike, they share the first code's answer, so looking at that one part is
  // enough. The private after calls such a guess infinite, but here it has been chosen and its
  // cost is wanted.
  if (parts_of(all(), answers)[static_cast<std::size_t>(answers & 63)] == all()) {
    // It tells nothing: the same codes a turn later.
    const int later = least(all(), turns_left - 1);
    return later >= infinite ? infinite : count_of(all()) + later;
  }
  return after(all(), answers, turns_left);
}

int SmallSearch::lost_after(const Guess& guess, int turns_left) {
  return lost_after(all(), answers_of(PackedCode::of(guess)), turns_left);
}

std::array<std::uint32_t, 64> SmallSearch::parts_of(std::uint32_t mask, Answers answers) const {
  std::array<std::uint32_t, 64> parts{};
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const std::uint64_t answer = answers >> (6 * i) & 63;
    // A code the guess wins is finished and goes into no part, so the parts may hold one code
    // fewer than the mask.
    if ((mask >> i & 1U) != 0 && answer != win) {
      parts[static_cast<std::size_t>(answer)] |= 1U << i;
    }
  }
  return parts;
}

int SmallSearch::lost(std::uint32_t mask, int turns_left) {
  if (mask == 0) {
    return 0;
  }
  if (turns_left <= 0) {
    return count_of(mask);
  }
  // One guess wins one code at most, and guessing any code of the mask does that.
  if (turns_left == 1) {
    return count_of(mask) - 1;
  }
  // A finite total means that all the codes can be broken, so the search for losses is needed only
  // past here.
  if (least(mask, turns_left) < infinite) {
    return 0;
  }
  if (turns_left == 2) {
    return two_turns(mask, TwoTurns::fewest_lost);
  }
  const auto known = lost_known_.find({mask, turns_left});
  if (known != lost_known_.end()) {
    return known->second;
  }
  int fewest = count_of(mask);
  for (const Answers answers : kinds_) {
    fewest = std::min(fewest, lost_after(mask, answers, turns_left));
  }
  lost_known_[{mask, turns_left}] = fewest;
  return fewest;
}

int SmallSearch::lost_after(std::uint32_t mask, Answers answers, int turns_left) {
  int lost_in_all = 0;
  for (const std::uint32_t part : parts_of(mask, answers)) {
    // The won code is in no part and so is not counted as lost.
    lost_in_all += lost(part, turns_left - 1);
  }
  return lost_in_all;
}

int SmallSearch::best_guess(int turns_left) {
  const int best = least(all(), turns_left);
  const int fewest = best < infinite ? 0 : lost(all(), turns_left);
  const auto does_best = [&](Answers answers) {
    // after may stop early with a mere lower bound once it reaches its limit. With best + 1 as the
    // limit such a bound is above best, so equality proves the true cost.
    return best < infinite ? after(all(), answers, turns_left, best + 1) == best
                           : lost_after(all(), answers, turns_left) == fewest;
  };
  // The codes themselves first, then a code of each kind of guess.
  for (const int index : codes_) {
    if (does_best(answers_of(solver_.codes()[static_cast<std::size_t>(index)]))) {
      return index;
    }
  }
  for (std::size_t kind = 0; kind < kinds_.size(); ++kind) {
    if (does_best(kinds_[kind])) {
      return kind_codes_[kind];
    }
  }
  return -1;
}

int SmallSearch::two_turns(std::uint32_t mask, TwoTurns measure) const {
  const bool least_total = measure == TwoTurns::least_total;
  // With two turns, the first guess breaks itself where it is one of the
  // codes, and the last one code of each of its other answers.
  const int n = count_of(mask);
  int best_broken = 0;
  int best_total = infinite;
  for (const Answers answers : kinds_) {
    std::uint64_t seen = 0;
    int broken = 0;
    bool apart = true;
    for (std::size_t i = 0; i < codes_.size(); ++i) {
      if ((mask >> i & 1U) == 0) {
        continue;
      }
      const std::uint64_t answer = answers >> (6 * i) & 63;
      const std::uint64_t bit = std::uint64_t{1} << answer;
      // Two codes with the same answer, other than a win, cannot both be broken by the one guess
      // left.
      apart = apart && (answer == win || (seen & bit) == 0);
      // Answers of win, 10 and 10 break two codes of three: the win and one of the pair.
      broken += answer == win || (seen & bit) == 0 ? 1 : 0;
      seen |= bit;
    }
    best_broken = std::max(best_broken, broken);
    if (apart) {
      // Each code a turn, and every one but a win another.
      best_total = std::min(best_total, 2 * n - ((seen >> win & 1U) != 0 ? 1 : 0));
    }
    // Stops at a figure no guess can beat: for three codes a total of 5, one turn for the win and
    // two for each other, or all three broken.
    if (least_total ? best_total == 2 * n - 1 : best_broken == n) {
      break;
    }
  }
  return least_total ? best_total : n - best_broken;
}

int SmallSearch::least(std::uint32_t mask, int turns_left) {
  if (mask == 0) {
    return 0;
  }
  if (turns_left <= 0) {
    return infinite;
  }
  const int n = count_of(mask);
  if (n == 1) {
    return 1;
  }
  if (turns_left == 1) {
    return infinite;
  }
  // Guess one, then the other: 1 + 2 turns. The check above has made sure that two turns are left.
  if (n == 2) {
    return 3;
  }
  if (turns_left == 2) {
    return two_turns(mask, TwoTurns::least_total);
  }
  const auto known = known_.find({mask, turns_left});
  if (known != known_.end()) {
    return known->second;
  }
  int best = infinite;
  for (const Answers answers : kinds_) {
    // The best so far is the limit, so a hopeless guess is dropped early; the bound it returns is
    // no lower than best and leaves the minimum exact.
    best = std::min(best, after(mask, answers, turns_left, best));
  }
  known_[{mask, turns_left}] = best;
  return best;
}

int SmallSearch::after(std::uint32_t mask, Answers answers, int turns_left, int limit) {
  // By answer, exact * 8 + colour only.
  std::array<std::uint32_t, 64> parts{};
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const std::uint64_t answer = answers >> (6 * i) & 63;
    if ((mask >> i & 1U) != 0 && answer != win) {
      parts[static_cast<std::size_t>(answer)] |= 1U << i;
    }
  }
  // A part of m codes takes 2m - 1 turns at least: one guess may win one
  // of them, each other takes two or more. Past the limit, that will do.
  int least = count_of(mask);
  for (const std::uint32_t part : parts) {
    // The turn would be spent for the same set with fewer turns left, which is never better.
    if (part == mask) {
      return infinite;  // it tells nothing
    }
    least += part != 0 ? 2 * count_of(part) - 1 : 0;
  }
  // Five codes, one won and the rest in two pairs, give 5 + 3 + 3 = 11; with a limit of 11 or less
  // the recursion is skipped.
  if (least >= limit) {
    return least;
  }
  // Each code of the mask pays for this turn, the won one included; the parts add their later
  // turns.
  int cost = count_of(mask);
  for (const std::uint32_t part : parts) {
    if (part != 0) {
      // The cap keeps a part that cannot be broken at exactly infinite, however many parts follow.
      cost = std::min(infinite, cost + this->least(part, turns_left - 1));
    }
  }
  return cost;
}
