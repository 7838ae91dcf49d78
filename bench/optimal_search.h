#pragma once

// The exact search for the strategy with the least total turns over every
// code of four pegs and six colours, among those that never need more than
// a given number of turns. Written from the scoring rule alone: every guess
// is tried where a bound cannot rule it out, guesses that a symmetry of the
// position makes alike are tried once, and positions met again are looked up.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "scoring.h"
#include "solver.h"

class OptimalSearch {
 public:
  static constexpr int infinite = std::numeric_limits<int>::max() / 4;

  explicit OptimalSearch(int max_turns) : solver_(4), max_turns_(max_turns) {
    count_ = static_cast<int>(solver_.codes().size());
    answers_.resize(static_cast<std::size_t>(count_) * static_cast<std::size_t>(count_));
    for (int guess = 0; guess < count_; ++guess) {
      for (int code = 0; code < count_; ++code) {
        const Marks marks = score_packed(solver_.codes()[static_cast<std::size_t>(code)],
                                         solver_.codes()[static_cast<std::size_t>(guess)]);
        answers_[index(guess, code)] = static_cast<std::uint8_t>(marks.exact * 5 + marks.colour_only);
      }
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int code = 0; code < count_; ++code) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      keys_.push_back(state);
    }
    symmetries_ = all_symmetries();
  }

  const Solver& solver() const { return solver_; }
  int code_count() const { return count_; }
  int answer(int guess, int code) const { return answers_[index(guess, code)]; }
  static constexpr int win = 4 * 5;

  // The least total turns over the codes, each counted from the next guess;
  // with the guess that reaches it. A limit lets the search stop as soon as
  // the answer is known to be at least that much: it then says so, not
  // how much more.
  int solve(const std::vector<int>& codes, int turns_left, int limit, int depth = 0) {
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
    const int bound = lower_bound(n, turns_left);
    if (bound >= limit) {
      return bound;
    }
    const std::uint64_t key = key_of(codes, turns_left);
    const auto known = memo_.find(key);
    if (known != memo_.end()) {
      if (known->second.exact || known->second.cost >= limit) {
        return known->second.cost;
      }
    }
    if (turns_left == 2) {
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
    const std::vector<int> pool = guesses_to_try(depth);
    for (int guess : pool) {
      std::array<int, 25> sizes{};
      for (int code : codes) {
        ++sizes[static_cast<std::size_t>(answer(guess, code))];
      }
      int total = n;
      bool splits = false;
      for (int a = 0; a < 25 && total < infinite; ++a) {
        const int size = sizes[static_cast<std::size_t>(a)];
        if (size == 0 || a == win) {
          continue;
        }
        splits = splits || size < n;
        total += lower_bound(size, turns_left - 1);
      }
      if (!splits && sizes[win] == 0) {
        continue;
      }
      if (total < infinite) {
        options.push_back(Option{std::min(total, infinite), member[static_cast<std::size_t>(guess)] != 0, guess});
      }
    }
    std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
      if (a.bound != b.bound) {
        return a.bound < b.bound;
      }
      if (a.member != b.member) {
        return a.member;
      }
      return a.guess < b.guess;
    });
    int best = limit;
    int best_guess = -1;
    for (const Option& option : options) {
      if (option.bound >= best) {
        break;
      }
      // The parts, largest first: they decide soonest whether it is over.
      std::array<std::vector<int>, 25> parts;
      for (int code : codes) {
        parts[static_cast<std::size_t>(answer(option.guess, code))].push_back(code);
      }
      std::vector<int> order;
      for (int a = 0; a < 25; ++a) {
        if (a != win && !parts[static_cast<std::size_t>(a)].empty()) {
          order.push_back(a);
        }
      }
      std::sort(order.begin(), order.end(), [&parts](int a, int b) {
        return parts[static_cast<std::size_t>(a)].size() > parts[static_cast<std::size_t>(b)].size();
      });
      int cost = option.bound;  // n and every part's bound, each replaced by its cost
      for (int a : order) {
        const std::vector<int>& part = parts[static_cast<std::size_t>(a)];
        const int part_bound = lower_bound(static_cast<int>(part.size()), turns_left - 1);
        const int sub = solve(part, turns_left - 1, best - (cost - part_bound), depth + 1);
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

  // The guess the search settled on for a position it has solved.
  int guess_for(const std::vector<int>& codes, int turns_left) const {
    if (codes.size() <= 2) {
      return codes.front();
    }
    const auto known = memo_.find(key_of(codes, turns_left));
    return known == memo_.end() || !known->second.exact ? -1 : known->second.guess;
  }

  int max_turns() const { return max_turns_; }
  static int bound(int n, int turns_left) { return lower_bound(n, turns_left); }
  // One first guess of each kind: 1111, 1112, 1122, 1123 and 1234.
  std::vector<int> first_guesses() {
    set_path({});
    return guesses_to_try(0);
  }

 private:
  struct Known {
    int cost;
    bool exact;
    int guess;
  };
  // A colour permutation and a position permutation, applied together.
  struct Symmetry {
    std::array<int, 7> colour;
    std::array<int, 4> position;
  };

  std::size_t index(int guess, int code) const {
    return static_cast<std::size_t>(guess) * static_cast<std::size_t>(count_) + static_cast<std::size_t>(code);
  }

  std::uint64_t key_of(const std::vector<int>& codes, int turns_left) const {
    std::uint64_t key = static_cast<std::uint64_t>(turns_left) * 0x100000001B3ULL;
    for (int code : codes) {
      key += keys_[static_cast<std::size_t>(code)];
    }
    return key ^ (static_cast<std::uint64_t>(codes.size()) << 52);
  }

  // Each guess solves one code at most, and has 13 answers besides the
  // winning one: so many codes at least need each number of turns.
  static int lower_bound(int n, int turns_left) {
    int cost = 0;
    int room = 1;
    for (int turn = 1; turn <= turns_left && n > 0; ++turn) {
      const int here = std::min(n, room);
      cost += here * turn;
      n -= here;
      room = std::min(room * 13, 1 << 20);
    }
    return n > 0 ? infinite : cost;
  }

  // Two turns left: the guess must tell every code apart.
  int two_turns(const std::vector<int>& codes) {
    const int n = static_cast<int>(codes.size());
    for (const bool from_codes : {true, false}) {
      const int tries = from_codes ? n : count_;
      for (int i = 0; i < tries; ++i) {
        const int guess = from_codes ? codes[static_cast<std::size_t>(i)] : i;
        std::uint32_t seen = 0;
        bool apart = true;
        for (int code : codes) {
          const std::uint32_t bit = 1U << answer(guess, code);
          apart = apart && (seen & bit) == 0;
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

  int code_of(const Code& code) const {
    int value = 0;
    for (PegColor peg : code) {
      value = value * 6 + peg.number() - 1;
    }
    return value;
  }

  std::vector<Symmetry> all_symmetries() const {
    std::vector<Symmetry> all;
    std::array<int, 6> colours{1, 2, 3, 4, 5, 6};
    do {
      std::array<int, 4> positions{0, 1, 2, 3};
      do {
        Symmetry symmetry{};
        for (int c = 0; c < 6; ++c) {
          symmetry.colour[static_cast<std::size_t>(c + 1)] = colours[static_cast<std::size_t>(c)];
        }
        symmetry.position = positions;
        all.push_back(symmetry);
      } while (std::next_permutation(positions.begin(), positions.end()));
    } while (std::next_permutation(colours.begin(), colours.end()));
    return all;
  }

  int applied(const Symmetry& symmetry, int code) const {
    const Code pegs = solver_.codes()[static_cast<std::size_t>(code)].unpacked();
    Code moved(4);
    for (std::size_t i = 0; i < 4; ++i) {
      moved[static_cast<std::size_t>(symmetry.position[i])] = symmetry.colour[static_cast<std::size_t>(pegs[i].number())];
    }
    return code_of(moved);
  }

 public:
  // The guesses played so far on the path being searched, for the
  // symmetries that leave them as they are.
  void set_path(const std::vector<int>& guesses) {
    path_ = guesses;
    pools_.clear();
  }

 private:
  // One guess of each kind that the position's symmetries make alike, near
  // the root, where the symmetries are many; every guess below.
  std::vector<int> guesses_to_try(int depth) {
    if (depth > 0 || path_.size() > 1) {
      std::vector<int> every(static_cast<std::size_t>(count_));
      std::iota(every.begin(), every.end(), 0);
      return every;
    }
    if (!pools_.empty()) {
      return pools_;
    }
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
        pools_.push_back(guess);
      }
    }
    return pools_;
  }

  Solver solver_;
  int max_turns_;
  int count_ = 0;
  std::vector<std::uint8_t> answers_;
  std::vector<std::uint64_t> keys_;
  std::vector<Symmetry> symmetries_;
  std::unordered_map<std::uint64_t, Known> memo_;
  std::vector<int> path_;
  std::vector<int> pools_;
  int best_guess_ = -1;
};
