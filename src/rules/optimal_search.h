#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "solver.h"

// The exact search for the least total turns over a set of codes of four
// pegs and six colours, among strategies that never need more than a given
// number of turns. Written from the scoring rule alone: every guess is
// tried where a bound cannot rule it out, guesses that a symmetry of the
// position makes alike are tried once, and positions met again are looked
// up. Codes are named by their index in the solver's codes.
class OptimalSearch {
 public:
  static constexpr int infinite = std::numeric_limits<int>::max() / 4;
  // The answer that wins: four exact marks.
  static constexpr int win = 4 * 5;

  explicit OptimalSearch(int max_turns);

  const Solver& solver() const { return solver_; }
  int code_count() const { return count_; }
  int max_turns() const { return max_turns_; }
  // The marks of a guess against a code, as exact * 5 + colour only.
  int answer(int guess, int code) const { return answers_[index(guess, code)]; }

  // The least total turns over the codes, each counted from the next guess,
  // within turns_left guesses; infinite when that cannot be done. Past the
  // limit the search stops as soon as the answer is known to reach it, and
  // returns a figure at least as large.
  int solve(const std::vector<int>& codes, int turns_left, int limit = infinite, int depth = 0);
  // The guess the search settled on for a position it has solved; -1 for
  // one it has not.
  int guess_for(const std::vector<int>& codes, int turns_left) const;

  // What nothing but the number of codes allows: each guess solves one code
  // at most and has 13 other answers.
  static int bound(int n, int turns_left);
  // Work for the searches to come, in codes scored, after which they give
  // up; none set, no end. Once it is spent, no figure is to be trusted
  // until the next budget.
  void set_budget(long long work) {
    work_left_ = work;
    exhausted_ = false;
  }
  bool exhausted() const { return exhausted_; }
  // The positions solved are remembered for the searches to come; past
  // this many they are given up, so that a search kept for a whole session
  // holds flat memory.
  void keep_at_most(std::size_t positions);
  // What is left of the budget; below nothing once it is spent.
  long long work_left() const { return work_left_; }
  // Beyond the turns perfect play keeps to, a set may take this many more.
  static constexpr int stretch = 3;
  // The least total over the codes within turns_left guesses, or as few
  // more as they need, up to stretch more; infinite past that. The path of
  // guesses that led to them, when it is one whole code or none, lets the
  // search try alike guesses once.
  int least_total(const std::vector<int>& codes, int turns_left, const std::vector<int>& path,
                  int limit = infinite);
  // The same within turns_left and no more: infinite where they cannot all
  // be broken in them.
  int within(const std::vector<int>& codes, int turns_left, const std::vector<int>& path, int limit = infinite);
  // A symmetry of the setting that takes the guess from to the guess to
  // takes some code to code: which one. A position after from is met
  // after to under it, with every total and best guess carried along.
  int carried_back(int from, int to, int code) const;
  // One first guess of each kind: 1111, 1112, 1122, 1123 and 1234.
  std::vector<int> first_guesses();
  // The guesses played so far on the path searched, whose symmetries make
  // guesses alike at the next one.
  void set_path(const std::vector<int>& guesses);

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
  std::uint64_t key_of(const std::vector<int>& codes, int turns_left) const;
  int two_turns(const std::vector<int>& codes);
  int applied(const Symmetry& symmetry, int code) const;
  std::vector<int> guesses_to_try(int depth);

  // What every search shares and never changes: made once, on first use.
  struct Tables {
    Tables();
    Solver solver;
    std::vector<std::uint8_t> answers;
    std::vector<std::uint64_t> keys;
    std::vector<Symmetry> symmetries;
    std::vector<std::array<std::uint8_t, 4>> pegs;  // each code's pegs, 1 to 6
  };
  static const Tables& tables();

  const Tables& tables_;
  const Solver& solver_;
  int max_turns_;
  int count_ = 0;
  const std::vector<std::uint8_t>& answers_;
  const std::vector<std::uint64_t>& keys_;
  const std::vector<Symmetry>& symmetries_;
  std::unordered_map<std::uint64_t, Known> memo_;
  std::vector<int> path_;
  // The guesses to try after each path searched so far.
  std::map<std::vector<int>, std::vector<int>> pools_;
  const std::vector<std::array<std::uint8_t, 4>>& pegs_;
  int best_guess_ = -1;
  long long work_left_ = std::numeric_limits<long long>::max();
  bool exhausted_ = false;
};
