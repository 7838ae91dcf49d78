#include "help_words.h"

#include <utility>

#include "scoring.h"

std::string help_words::setting_now(const Settings& settings) {
  const std::string pegs = std::to_string(settings.code_length);
  const std::string turns = std::to_string(settings.max_guesses);
  const std::string colours = std::to_string(settings.variant.colours);
  return settings.variant.no_repeats
             ? fill(tr_n("{1} pegs, {2} turn, {3} colors, no repeats", "{1} pegs, {2} turns, {3} colors, no repeats",
                         settings.max_guesses),
                    {pegs, turns, colours})
             : fill(tr_n("{1} pegs, {2} turn, {3} colors, repeats allowed",
                         "{1} pegs, {2} turns, {3} colors, repeats allowed", settings.max_guesses),
                    {pegs, turns, colours});
}

std::vector<WorkedExample> worked_examples(const Settings& settings) {
  const auto length = static_cast<std::size_t>(settings.code_length);
  const int colours = settings.variant.colours;
  // The colour at a place of a run 1, 2, 3 ... that stays within those in
  // play.
  const auto nth = [colours](std::size_t n) { return PegColor(static_cast<int>(n % static_cast<std::size_t>(colours)) + 1); };
  std::vector<std::pair<Code, Guess>> pairs;
  if (settings.code_length == 4 && colours >= 4 && !settings.variant.no_repeats) {
    // The first game's, as players know them.
    pairs = {{{1, 1, 2, 4}, {1, 2, 1, 1}}, {{1, 2, 4, 3}, {1, 1, 1, 1}}};
  } else {
    Code first(length);
    Guess first_guess(length, PegColor(1));
    Code second(length);
    for (std::size_t i = 0; i < length; ++i) {
      // Without repeats every colour once; else the first one twice.
      first[i] = settings.variant.no_repeats ? nth(i) : nth(i == 0 ? 0 : i - 1);
      // Red once in the code, the other places of another colour.
      second[i] = i == 0 ? PegColor(1) : nth(i % (colours - 1) + 1);
      first_guess[i] = i == 1 ? PegColor(2) : PegColor(1);
    }
    if (settings.variant.no_repeats) {
      second = first;
    }
    pairs = {{first, first_guess}, {second, Guess(length, PegColor(1))}};
  }
  std::vector<WorkedExample> examples;
  for (const auto& pair : pairs) {
    const Marks marks = marks_of(score_guess(pair.first, pair.second));
    examples.push_back(WorkedExample{pair.first, pair.second, marks.exact, marks.colour_only});
  }
  return examples;
}
