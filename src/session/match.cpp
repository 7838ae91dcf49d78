/*
 * Keeps the score of a two-player match. The count of finished rounds, raised by end_round,
 * settles the round number and the seats that the texts show.
 */
#include "match.h"

#include <ctime>
#include <utility>

#include <unistd.h>

Match::Match(int rounds, std::string first, std::string second)
    : rounds_(rounds),
      named_{!first.empty(), !second.empty()},
      // The start's time and the process: no two matches share them.
      token_(std::to_string(static_cast<long long>(std::time(nullptr))) + "." + std::to_string(getpid())) {
  // The names are moved out only here, after named_ has looked at whether they were empty.
  names_ = {first.empty() ? "Player 1" : std::move(first), second.empty() ? "Player 2" : std::move(second)};
}

void Match::end_round(int guesses, bool broken) {
  // Scored before played_ goes up, since that swaps the maker. Ten guesses without success add 11.
  scores_[static_cast<std::size_t>(maker())] += guesses + (broken ? 0 : 1);
  ++played_;
}

std::vector<std::string> Match::panel_lines() const {
  return {"Round " + std::to_string(round()) + " of " + std::to_string(rounds_), name(maker()) + " makes",
          name(breaker()) + " breaks", score_text()};
}

std::vector<std::string> Match::panel_lines_after(int guesses, bool broken) const {
  std::vector<std::string> lines = panel_lines();
  // A copy takes the result, so the match itself stays in this round.
  Match after = *this;
  after.end_round(guesses, broken);
  lines.back() = after.score_text();
  return lines;
}

std::string Match::score_text() const {
  return name(0) + " " + std::to_string(score(0)) + ", " + name(1) + " " + std::to_string(score(1));
}

std::string Match::totals() const {
  if (score(0) == score(1)) {
    return score_text() + ": the match is a draw.";
  }
  return score_text() + ": " + name(score(0) > score(1) ? 0 : 1) + " wins the match.";
}
