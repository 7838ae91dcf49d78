#pragma once

#include <string>
#include <vector>

#include "pegs.h"
#include "round.h"
#include "settings.h"
#include "solver.h"

// A short guided round: a fixed code, a key introduced at a time, and
// after each guess what its marks say, how many codes are left and why,
// and a good next guess with what it promises. Every word of it is here,
// for either view; a page is a list of paragraphs, which a view wraps to
// its width.
class Lesson {
 public:
  explicit Lesson(const Settings& settings);

  // The same for every lesson of a setting.
  const Code& code() const { return code_; }

  // Before the first guess: the puzzle, the colour keys, a first guess.
  std::vector<std::string> opening(const Solver& solver) const;
  // After each guess: its marks in words, the codes left, a next guess and
  // the next key.
  std::vector<std::string> after_turn(const Round& round, const Solver& solver) const;
  // At the end: what the help, hints, hard mode and the analysis are for.
  std::vector<std::string> closing(const Round& round) const;
  // The keys introduced so far, a short line each, for a board's panel.
  std::vector<std::string> keys_so_far(int turns_played) const;

 private:
  // A guess to try among the codes that fit every clue, and what its marks
  // could leave of them.
  enum class Moment { first_guess, after_a_guess };
  std::string suggestion(const std::vector<Clue>& clues, const Solver& solver, int turns_left,
                         Moment moment) const;
  // What is introduced after that many turns; empty for nothing new.
  std::string key_after(int turns_played) const;

  Settings settings_;
  Code code_;
};
