#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "round_log.h"
#include "settings.h"
#include "solver.h"
#include "turn_index.h"

// The other side of the board, with no terminal in it: the player thinks
// of a code, the solver guesses, and the player marks each guess. Marks
// that no code fits are caught at the turn that makes them so, naming the
// fewest turns that cannot all be right; any turn's marks may be put
// right, and the solver plays again from there. Rounds are recorded in
// their own mode, apart from the breaker's figures.
class MakerSession {
 public:
  MakerSession(RoundLog& log, const Settings& settings);

  const Settings& settings() const { return settings_; }
  // Said before the first round: the rounds in play, all of settings of
  // the other side, which only their own starts offer.
  std::vector<std::string> opening_notices() const;
  // A new code to break: the solver's first guess waits for its marks.
  void begin_round();
  // The turn whose guess waits for its marks.
  TurnIndex turn() const { return TurnIndex::at(marked_.size()); }
  const Guess& guess() const { return guess_; }
  // The turns marked so far.
  const std::vector<Clue>& marked() const { return marked_; }
  // Broken, or every turn marked.
  bool over() const { return broken() || static_cast<int>(marked_.size()) >= settings_.max_guesses; }
  bool broken() const { return !marked_.empty() && marked_.back().marks.exact == settings_.code_length; }

  // Why these marks can be no guess's at all, or empty.
  std::string refusal(const Marks& marks) const;
  struct Step {
    std::size_t fitting = 0;  // the codes that fit every mark, these too
    // Where none fits: the fewest turns, in order, that cannot all be
    // right; the marks are not taken.
    std::vector<TurnIndex> conflict;
  };
  // The marks of the guess in play.
  Step mark(const Marks& marks);
  // Forgets that turn's marks and those after it; the solver plays on from
  // there.
  void correct(TurnIndex turn);

  // Once over: the turns whose marks the code would not have given.
  std::vector<TurnIndex> wrong_marks(const Code& code) const;
  // Records the round, with the code where the player gave it or the
  // solver found it.
  void record(const std::optional<Code>& code);
  // The average turns of the solver's play over every code, where a figure
  // of it is known; 0 elsewhere.
  double known_average() const;
  // Writes what the log still holds; the farewell says what is left.
  void flush() { log_.flush(); }
  std::string farewell() const;

 private:
  void next_guess();

  RoundLog& log_;
  Settings settings_;
  Solver solver_;
  std::vector<Clue> marked_;
  Guess guess_;
  std::size_t recorded_ = 0;
};

// "No code fits these marks: turn 3 and turn 5 cannot both be right".
std::string conflict_sentence(const std::vector<TurnIndex>& turns);
