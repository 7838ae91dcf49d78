#include "match.h"
#include "translation.h"

#include <ctime>
#include <utility>

#include <unistd.h>

Match::Match(int rounds, std::string first, std::string second)
    : rounds_(rounds),
      named_{!first.empty(), !second.empty()},
      // The start's time and the process: no two matches share them.
      token_(std::to_string(static_cast<long long>(std::time(nullptr))) + "." + std::to_string(getpid())) {
  names_ = {first.empty() ? tr("Player 1") : std::move(first), second.empty() ? tr("Player 2") : std::move(second)};
}

void Match::end_round(int guesses, bool broken) {
  scores_[static_cast<std::size_t>(maker())] += guesses + (broken ? 0 : 1);
  ++played_;
}

std::vector<std::string> Match::panel_lines() const {
  // TRANSLATORS: the panel's lines, 24 columns each; {1} is a name.
  return {fill(tr("Round {1} of {2}"), {std::to_string(round()), std::to_string(rounds_)}),
          fill(tr("{1} makes"), {name(maker())}), fill(tr("{1} breaks"), {name(breaker())}), score_text()};
}

std::vector<std::string> Match::panel_lines_after(int guesses, bool broken) const {
  std::vector<std::string> lines = panel_lines();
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
    return fill(tr("{1}: the match is a draw."), {score_text()});
  }
  return fill(tr("{1}: {2} wins the match."), {score_text(), name(score(0) > score(1) ? 0 : 1)});
}
