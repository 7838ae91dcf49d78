#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "colours.h"
#include "round.h"
#include "scoring.h"
#include "variant.h"

// The codes still possible the slow way, as an oracle for the game's own
// search: every code of the variant checked against every turn's marks.

// Marks counted the slow way: the same value in the same hole, then each
// value's fewer count in either, an empty hole being a value of its own.
inline Marks marks_by_hand(const Code& code, const Guess& guess) {
  std::array<int, colour_count + 2> in_code{};
  std::array<int, colour_count + 2> in_guess{};
  int exact = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    exact += code[i] == guess[i] ? 1 : 0;
    ++in_code[static_cast<std::size_t>(code[i].number() + 1)];
    ++in_guess[static_cast<std::size_t>(guess[i].number() + 1)];
  }
  int common = 0;
  for (std::size_t value = 0; value < in_code.size(); ++value) {
    common += std::min(in_code[value], in_guess[value]);
  }
  return Marks{exact, common - exact};
}

// Every code of the variant, by counting through the values of each hole.
inline std::vector<Code> every_code(int length, const Variant& variant) {
  std::vector<int> values;
  if (variant.blanks) {
    values.push_back(no_peg.number());
  }
  for (int colour = 1; colour <= variant.colours; ++colour) {
    values.push_back(colour);
  }
  std::vector<Code> codes;
  std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
  for (;;) {
    Code code;
    for (std::size_t digit : digits) {
      code.push_back(PegColor(values[digit]));
    }
    bool repeated = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
      for (std::size_t j = i + 1; j < code.size(); ++j) {
        repeated = repeated || (code[i] == code[j] && code[i] != no_peg);
      }
    }
    if (!variant.no_repeats || !repeated) {
      codes.push_back(code);
    }
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] + 1 == values.size()) {
      digits[--at] = 0;
    }
    if (at == 0) {
      return codes;
    }
    ++digits[at - 1];
  }
}

// The oracle: every code of the variant checked against every turn's marks.
inline std::vector<Code> still_possible(const std::vector<Code>& all, const Round& round) {
  std::vector<Code> left;
  for (const Code& code : all) {
    bool fits = true;
    for (const Turn& turn : round.turns()) {
      const Marks given = marks_of(turn.markers);
      const Marks would = marks_by_hand(code, turn.guess);
      fits = fits && would.exact == given.exact && would.colour_only == given.colour_only;
    }
    if (fits) {
      left.push_back(code);
    }
  }
  std::sort(left.begin(), left.end());
  return left;
}


// The same for guesses played against a code known to the test.
inline std::vector<Code> still_possible(const std::vector<Code>& all, const Code& code,
                                        const std::vector<Guess>& guesses) {
  std::vector<Code> left;
  for (const Code& candidate : all) {
    bool fits = true;
    for (const Guess& guess : guesses) {
      const Marks given = marks_by_hand(code, guess);
      const Marks would = marks_by_hand(candidate, guess);
      fits = fits && would.exact == given.exact && would.colour_only == given.colour_only;
    }
    if (fits) {
      left.push_back(candidate);
    }
  }
  std::sort(left.begin(), left.end());
  return left;
}

// Guesses of single colours and pairs, played in turn until the codes left
// are between two and the most given: a position the list shows whole.
inline std::vector<Guess> guesses_to_few(const std::vector<Code>& all, const Code& code, int colours,
                                         std::size_t most) {
  std::vector<Guess> guesses;
  const std::size_t length = code.size();
  for (int colour = 1; colour <= colours; ++colour) {
    Guess guess(length, PegColor(colour));
    for (std::size_t i = length / 2; i < length; ++i) {
      guess[i] = PegColor(colour % colours + 1);
    }
    if (guess == code) {
      continue;
    }
    guesses.push_back(guess);
    const std::size_t left = still_possible(all, code, guesses).size();
    if (left <= most && left >= 2) {
      return guesses;
    }
    if (left < 2) {
      guesses.pop_back();
    }
  }
  return {};
}

// The same with every guess one that fits the turns before it, as hard
// mode takes them: the first of the codes left that is not the code.
inline std::vector<Guess> fitting_guesses_to_few(const std::vector<Code>& all, const Code& code, std::size_t most) {
  std::vector<Guess> guesses;
  std::vector<Code> left = all;
  while (left.size() > most) {
    guesses.push_back(left[0] == code ? left[1] : left[0]);
    left = still_possible(all, code, guesses);
  }
  if (left.size() < 2) {
    return {};
  }
  return guesses;
}
