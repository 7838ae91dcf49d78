#include "optimal_search.h"

#include <algorithm>
#include <numeric>

#include "scoring.h"

OptimalSearch::Tables::Tables() : solver(4) {
  const std::size_t count = solver.codes().size();
  answers.resize(count * count);
  for (std::size_t guess = 0; guess < count; ++guess) {
    for (std::size_t code = 0; code < count; ++code) {
      const Marks marks = score_packed(solver.codes()[code], solver.codes()[guess]);
      answers[guess * count + code] = static_cast<std::uint8_t>(marks.exact * 5 + marks.colour_only);
    }
  }
  for (const PackedCode& code : solver.codes()) {
    pegs.push_back({static_cast<std::uint8_t>(code.pegs[0].number()), static_cast<std::uint8_t>(code.pegs[1].number()),
                    static_cast<std::uint8_t>(code.pegs[2].number()), static_cast<std::uint8_t>(code.pegs[3].number())});
  }
  // Keys that make a set of codes one number, whatever their order.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (std::size_t code = 0; code < count; ++code) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    keys.push_back(state);
  }
  std::array<int, 6> colours{1, 2, 3, 4, 5, 6};
  do {
    std::array<int, 4> positions{0, 1, 2, 3};
    do {
      Symmetry symmetry{};
      for (std::size_t c = 0; c < 6; ++c) {
        symmetry.colour[c + 1] = colours[c];
      }
      symmetry.position = positions;
      symmetries.push_back(symmetry);
    } while (std::next_permutation(positions.begin(), positions.end()));
  } while (std::next_permutation(colours.begin(), colours.end()));
}

const OptimalSearch::Tables& OptimalSearch::tables() {
  // Made once for the process: a coach made for each round, on each of
  // the analysis threads, finds them made.
  static const Tables made;
  return made;
}

OptimalSearch::OptimalSearch(int max_turns)
    : tables_(tables()),
      solver_(tables_.solver),
      max_turns_(max_turns),
      count_(static_cast<int>(tables_.solver.codes().size())),
      answers_(tables_.answers),
      keys_(tables_.keys),
      symmetries_(tables_.symmetries),
      pegs_(tables_.pegs) {}

namespace {

int bound_worked_out(int n, int turns_left) {
  int cost = 0;
  int room = 1;
  for (int turn = 1; turn <= turns_left && n > 0; ++turn) {
    const int here = std::min(n, room);
    cost += here * turn;
    n -= here;
    room = std::min(room * 13, 1 << 20);
  }
  return n > 0 ? OptimalSearch::infinite : cost;
}

// The bounds of every set a search meets, worked out once: the search asks
// for one for every answer of every guess it weighs.
constexpr int bounds_codes = 1296;
constexpr int bounds_turns = 8;

const std::vector<int>& bounds() {
  static const std::vector<int> made = [] {
    std::vector<int> table(static_cast<std::size_t>((bounds_codes + 1) * (bounds_turns + 1)));
    for (int turns = 0; turns <= bounds_turns; ++turns) {
      for (int n = 0; n <= bounds_codes; ++n) {
        table[static_cast<std::size_t>(turns * (bounds_codes + 1) + n)] = bound_worked_out(n, turns);
      }
    }
    return table;
  }();
  return made;
}

}  // namespace

int OptimalSearch::bound(int n, int turns_left) {
  if (n >= 0 && n <= bounds_codes && turns_left >= 0 && turns_left <= bounds_turns) {
    return bounds()[static_cast<std::size_t>(turns_left * (bounds_codes + 1) + n)];
  }
  return bound_worked_out(n, turns_left);
}

std::uint64_t OptimalSearch::key_of(const std::vector<int>& codes, int turns_left) const {
  std::uint64_t key = static_cast<std::uint64_t>(turns_left) * 0x100000001B3ULL;
  for (int code : codes) {
    key += keys_[static_cast<std::size_t>(code)];
  }
  return key ^ (static_cast<std::uint64_t>(codes.size()) << 52);
}

// Two turns left: the guess must tell every code apart.
int OptimalSearch::two_turns(const std::vector<int>& codes) {
  const int n = static_cast<int>(codes.size());
  for (const bool from_codes : {true, false}) {
    const int tries = from_codes ? n : count_;
    for (int i = 0; i < tries; ++i) {
      const int guess = from_codes ? codes[static_cast<std::size_t>(i)] : i;
      std::uint32_t seen = 0;
      bool apart = true;
      const std::uint8_t* answers = &answers_[index(guess, 0)];
      for (int code : codes) {
        const std::uint32_t bit = 1U << answers[code];
        if ((seen & bit) != 0) {
          apart = false;
          break;
        }
        seen |= bit;
      }
      if (apart) {
        best_guess_ = guess;
        return from_codes ? 2 * n - 1 : 2 * n;
      }
    }
  }
  best_guess_ = -1;
  return infinite;
}

int OptimalSearch::solve(const std::vector<int>& codes, int turns_left, int limit, int depth) {
  const int n = static_cast<int>(codes.size());
  if (n == 0) {
    return 0;
  }
  if (turns_left <= 0) {
    return infinite;
  }
  if (n == 1) {
    return 1;
  }
  if (turns_left == 1) {
    return infinite;
  }
  if (n == 2) {
    return 3;
  }
  // Every guess worth making splits the codes, so n turns break them all:
  // more to spare changes nothing, and the position is the same one.
  turns_left = std::min(turns_left, n);
  const int least = bound(n, turns_left);
  if (least >= limit) {
    return least;
  }
  if (exhausted_) {
    return infinite;
  }
  const std::uint64_t key = key_of(codes, turns_left);
  const auto known = memo_.find(key);
  if (known != memo_.end() && (known->second.exact || known->second.cost >= limit)) {
    return known->second.cost;
  }
  if (turns_left == 2) {
    work_left_ -= static_cast<long long>(count_) * n;
    if (work_left_ < 0) {
      exhausted_ = true;
      return infinite;
    }
    const int cost = two_turns(codes);
    memo_[key] = Known{cost, true, best_guess_};
    return cost;
  }
  // Each guess's bound from the sizes of its parts alone.
  struct Option {
    int bound;
    bool member;
    int guess;
  };
  std::vector<char> member(static_cast<std::size_t>(count_), 0);
  for (int code : codes) {
    member[static_cast<std::size_t>(code)] = 1;
  }
  std::vector<Option> options;
  // Each guess costs its scores and the bounds of its answers besides.
  work_left_ -= static_cast<long long>(count_) * (n + 16);
  if (work_left_ < 0) {
    // Given up: nothing found from here on is kept.
    exhausted_ = true;
    return infinite;
  }
  const std::vector<int>& below = bounds();
  const bool tabled = turns_left - 1 <= bounds_turns && n <= bounds_codes;
  const int* row = tabled ? &below[static_cast<std::size_t>((turns_left - 1) * (bounds_codes + 1))] : nullptr;
  for (int guess : guesses_to_try(depth)) {
    std::array<int, 25> sizes{};
    const std::uint8_t* answers = &answers_[index(guess, 0)];
    for (int code : codes) {
      ++sizes[answers[code]];
    }
    int total = n;
    bool splits = false;
    for (std::size_t a = 0; a < sizes.size() && total < infinite; ++a) {
      if (sizes[a] == 0 || static_cast<int>(a) == win) {
        continue;
      }
      splits = splits || sizes[a] < n;
      total += tabled ? row[sizes[a]] : bound(sizes[a], turns_left - 1);
    }
    if ((splits || sizes[win] > 0) && total < infinite) {
      options.push_back(Option{total, member[static_cast<std::size_t>(guess)] != 0, guess});
    }
  }
  // Taken in order of their bounds, a heap's top at a time: most are never
  // reached, so that sorting them all would be wasted.
  const auto later = [](const Option& a, const Option& b) {
    if (a.bound != b.bound) {
      return a.bound > b.bound;
    }
    if (a.member != b.member) {
      return b.member;
    }
    return a.guess > b.guess;
  };
  std::make_heap(options.begin(), options.end(), later);
  int best = limit;
  int best_guess = -1;
  while (!options.empty()) {
    std::pop_heap(options.begin(), options.end(), later);
    const Option option = options.back();
    options.pop_back();
    if (option.bound >= best) {
      break;
    }
    std::array<std::vector<int>, 25> parts;
    for (int code : codes) {
      parts[static_cast<std::size_t>(answer(option.guess, code))].push_back(code);
    }
    // The largest parts first: they decide soonest whether it is over.
    std::vector<std::size_t> order;
    for (std::size_t a = 0; a < parts.size(); ++a) {
      if (static_cast<int>(a) != win && !parts[a].empty()) {
        order.push_back(a);
      }
    }
    std::sort(order.begin(), order.end(),
              [&parts](std::size_t a, std::size_t b) { return parts[a].size() > parts[b].size(); });
    // n and every part's bound, each bound replaced by the part's cost.
    int cost = option.bound;
    for (std::size_t a : order) {
      const int part_bound = bound(static_cast<int>(parts[a].size()), turns_left - 1);
      const int sub = solve(parts[a], turns_left - 1, best - (cost - part_bound), depth + 1);
      if (exhausted_) {
        return infinite;
      }
      cost += sub - part_bound;
      if (cost >= best) {
        break;
      }
    }
    if (cost < best) {
      best = cost;
      best_guess = option.guess;
    }
  }
  if (best_guess >= 0) {
    memo_[key] = Known{best, true, best_guess};
    return best;
  }
  // Nothing under the limit: the limit is a bound.
  memo_[key] = Known{limit, false, -1};
  return limit;
}

int OptimalSearch::guess_for(const std::vector<int>& codes, int turns_left) const {
  if (codes.size() <= 2) {
    return codes.front();
  }
  // As solve keeps it: more turns than codes are the same position.
  const auto known = memo_.find(key_of(codes, std::min(turns_left, static_cast<int>(codes.size()))));
  return known == memo_.end() || !known->second.exact ? -1 : known->second.guess;
}

int OptimalSearch::applied(const Symmetry& symmetry, int code) const {
  const std::array<std::uint8_t, 4>& pegs = pegs_[static_cast<std::size_t>(code)];
  int moved[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    moved[symmetry.position[i]] = symmetry.colour[pegs[i]];
  }
  int value = 0;
  for (int peg : moved) {
    value = value * 6 + peg - 1;
  }
  return value;
}

void OptimalSearch::keep_at_most(std::size_t positions) {
  if (memo_.size() > positions) {
    memo_ = {};
  }
  // A few first guesses' pools are all a session needs again soon.
  if (pools_.size() > 64) {
    pools_.clear();
  }
}

void OptimalSearch::set_path(const std::vector<int>& guesses) { path_ = guesses; }

int OptimalSearch::least_total(const std::vector<int>& codes, int turns_left, const std::vector<int>& path,
                               int limit) {
  const bool symmetric = path.size() <= 1 && std::find(path.begin(), path.end(), -1) == path.end();
  for (int allowed = std::max(1, turns_left); allowed <= turns_left + stretch; ++allowed) {
    set_path(symmetric ? path : std::vector<int>{});
    const int total = solve(codes, allowed, limit, symmetric ? 0 : 1);
    if (total < infinite) {
      return total;
    }
  }
  return infinite;
}

int OptimalSearch::within(const std::vector<int>& codes, int turns_left, const std::vector<int>& path, int limit) {
  const bool symmetric = path.size() <= 1 && std::find(path.begin(), path.end(), -1) == path.end();
  set_path(symmetric ? path : std::vector<int>{});
  return solve(codes, turns_left, limit, symmetric ? 0 : 1);
}

int OptimalSearch::carried_back(int from, int to, int code) const {
  for (const Symmetry& symmetry : symmetries_) {
    if (applied(symmetry, from) != to) {
      continue;
    }
    for (int back = 0; back < count_; ++back) {
      if (applied(symmetry, back) == code) {
        return back;
      }
    }
  }
  return -1;
}

std::vector<int> OptimalSearch::first_guesses() {
  set_path({});
  return guesses_to_try(0);
}

// One guess of each kind that the position's symmetries make alike, near
// the root, where the symmetries are many; every guess below.
std::vector<int> OptimalSearch::guesses_to_try(int depth) {
  if (depth > 0 || path_.size() > 1) {
    std::vector<int> every(static_cast<std::size_t>(count_));
    std::iota(every.begin(), every.end(), 0);
    return every;
  }
  const auto made = pools_.find(path_);
  if (made != pools_.end()) {
    return made->second;
  }
  std::vector<int>& pool = pools_[path_];
  std::vector<const Symmetry*> keeping;
  for (const Symmetry& symmetry : symmetries_) {
    bool keeps = true;
    for (int guess : path_) {
      keeps = keeps && applied(symmetry, guess) == guess;
    }
    if (keeps) {
      keeping.push_back(&symmetry);
    }
  }
  for (int guess = 0; guess < count_; ++guess) {
    bool least = true;
    for (const Symmetry* symmetry : keeping) {
      if (applied(*symmetry, guess) < guess) {
        least = false;
        break;
      }
    }
    if (least) {
      pool.push_back(guess);
    }
  }
  return pool;
}
