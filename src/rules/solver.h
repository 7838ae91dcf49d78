#pragma once

#include <optional>
#include <cstdint>
#include <utility>
#include <vector>

#include "pegs.h"
#include "scoring.h"
#include "turn_index.h"
#include "variant.h"

// One turn as the solver sees it.
struct Clue {
  Guess guess;
  Marks marks;
};

// Every code of a length and a variant, and the choices made over them.
class Solver {
 public:
  // follow_tables: where one of the tool-made strategies applies, its
  // guesses are the hints; the tools that make them play without.
  explicit Solver(int length, const Variant& variant = {}, bool follow_tables = true);

  int length() const { return length_; }
  const Variant& variant() const { return variant_; }
  const std::vector<PackedCode>& codes() const { return codes_; }

  // The codes that would have given every clue its marks, by their index
  // in codes().
  std::vector<int> consistent(const std::vector<Clue>& clues) const;
  // The same a clue later: those of the candidates that give it its marks.
  std::vector<int> narrowed(const std::vector<int>& candidates, const Clue& clue) const;
  // The fixed first guess.
  static Code opening(int length, const Variant& variant = {});
  // A strong next guess. With turns_left of 1 (or when it costs nothing) it
  // is one of the consistent codes; it is always a legal code. At four and
  // five pegs and six colours, on the lines of a tool-made strategy, it is
  // that strategy's guess.
  // Where guesses must fit every clue (hard mode), it is always one of the
  // consistent codes: the strong guess where it is one, else the best of
  // them.
  Guess next_guess(const std::vector<Clue>& clues, int turns_left, bool must_fit = false) const;
  // The same where the consistent codes are known already.
  Guess next_guess_among(const std::vector<int>& candidates, const std::vector<Clue>& clues, int turns_left,
                         bool must_fit = false) const;
  // Turns the solver needs to break the code, played from the first turn.
  int turns_to_break(const Code& code, int turn_limit = 20) const;

 private:
  Guess choose(const std::vector<int>& candidates, int turns_left, int turns_played) const;
  // The best guesses by how they split the candidates, at most keep of them.
  // work: the scores made, added to.
  // Within the candidates: the guesses are only they, as the look ahead
  // plays on longer codes, where every code would cost too much.
  std::vector<int> ranked_guesses(const std::vector<int>& candidates, std::size_t keep, long long& work,
                                  bool within_candidates = false) const;
  // Nothing once the work would pass the limit.
  std::optional<std::pair<int, long long>> greedy_cost(const std::vector<int>& candidates, int guess, int turn,
                                                       long long& work) const;

  int length_;
  Variant variant_;
  bool follow_tables_;
  std::vector<PackedCode> codes_;
};

// Where a code of the first game's six colours stands among a solver's
// codes of that variant, which run in the order of their pegs' values; -1
// for a guess with a peg of no such colour, or an empty field.
int default_code_index(const Guess& guess);

// How a guess goes against an earlier turn: the marks that turn's guess got,
// and those it would get if this guess were the code.
struct Contradiction {
  TurnIndex turn;
  bool exact = true;  // the exact marks differ; else the colour-only ones
  int given = 0;
  int would_get = 0;
  // An empty field where every hole of the code holds a peg: such a guess
  // can never be the code, whatever the turns said.
  bool empty_field = false;
};

// The first earlier turn the guess contradicts, if any. Where the code has
// no empty holes, an empty field is no colour, in the guess and in the
// earlier guesses alike; where it may have them, it is a value like one.
std::optional<Contradiction> first_contradiction(const std::vector<Clue>& clues, const Guess& guess,
                                                 bool blanks = false);
