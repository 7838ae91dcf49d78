#pragma once

#include <string>
#include <vector>

// Two players at one terminal: in each round one makes the code and the
// other breaks it, and they swap. The maker earns a point for each guess
// the breaker makes, and one more for a code not broken within the turns.
class Match {
 public:
  // An even number of rounds, so that each makes as many codes as the
  // other; empty names are "Player 1" and "Player 2".
  Match(int rounds, std::string first, std::string second);

  // Whether the player gave a name: only named players have a record.
  bool named(int player) const { return named_[static_cast<std::size_t>(player)]; }
  bool both_named() const { return named(0) && named(1); }
  // What tells this match's rounds from any other's in the log.
  const std::string& token() const { return token_; }

  int rounds() const { return rounds_; }
  // The round in play, counted from 1.
  int round() const { return played_ + 1; }
  bool over() const { return played_ >= rounds_; }
  // The seats of the round in play: the first player makes the odd rounds.
  int maker() const { return played_ % 2; }
  int breaker() const { return 1 - maker(); }
  const std::string& name(int player) const { return names_[static_cast<std::size_t>(player)]; }
  int score(int player) const { return scores_[static_cast<std::size_t>(player)]; }

  // The round in play ended after so many guesses, broken or not.
  void end_round(int guesses, bool broken);

  // What the panel shows: the round, the seats and the score.
  std::vector<std::string> panel_lines() const;
  // The same once the round in play ended so, before end_round: its round
  // and seats, the score with it.
  std::vector<std::string> panel_lines_after(int guesses, bool broken) const;
  // "Ann 7, Bob 9: Bob wins the match." or a draw.
  std::string totals() const;

 private:
  // "Ann 7, Bob 9".
  std::string score_text() const;

  int rounds_;
  int played_ = 0;
  std::vector<std::string> names_;
  std::vector<bool> named_;
  std::vector<int> scores_ = {0, 0};
  std::string token_;
};
