#include "sentences.h"

#include "translation.h"
#include "win_chart.h"

namespace sentences {

// TRANSLATORS: the four figures share the panel's rows of 24 columns, two
// a row with ", " between them.
Totals totals_of(const SettingStatistics& figures) {
  return Totals{fill(tr("Played {1}"), {std::to_string(figures.played)}),
                fill(tr("won {1}"), {percent(figures.won, figures.played)}),
                fill(tr("Streak {1}"), {std::to_string(figures.current_streak)}),
                fill(tr("best {1}"), {std::to_string(figures.best_streak)})};
}

namespace {

// TRANSLATORS: after "Hard mode: ", and so without a capital.
constexpr const char* empty_field_refusal = N_("an empty field is never in a code without --blanks");

}  // namespace

std::string refusal(const Contradiction& contradiction, const char* exact_word, const char* colour_word) {
  if (contradiction.empty_field) {
    // Alone, it begins a sentence.
    return tr("An empty field is never in a code without --blanks");
  }
  // Plainly which turn, and how: had that guess met this one as the code.
  // TRANSLATORS: {1} is a turn, {2} a count of marks, {3} the mark's word
  // ("red", "white", "X" or "o"), {4} a count; it must fit 56 columns.
  return fill(tr_n("Turn {1} had {2} {3} mark; {4} if this guess were the code",
                   "Turn {1} had {2} {3} marks; {4} if this guess were the code", contradiction.given),
              {std::to_string(contradiction.turn.number()), std::to_string(contradiction.given),
               contradiction.exact ? exact_word : colour_word, std::to_string(contradiction.would_get)});
}

std::string hard_mode_refusal(const Contradiction& contradiction, const char* exact_word, const char* colour_word) {
  // Turn N names a turn, as the transcript's lines do: it keeps its capital.
  return fill(tr("Hard mode: {1}"), {contradiction.empty_field ? std::string(tr(empty_field_refusal))
                                                                : refusal(contradiction, exact_word, colour_word)});
}

std::string comparison(bool round_won, int turns_taken, int solver_turns, int limit) {
  const std::string solver = solver_turns > limit ? ">" + std::to_string(limit) : std::to_string(solver_turns);
  // TRANSLATORS: in the panel's 24 columns; {1} and {2} are turns.
  return round_won ? fill(tr("You {1}, solver {2}"), {std::to_string(turns_taken), solver})
                   : fill(tr("Solver: {1}"), {solver});
}

std::string setting(const Settings& settings) {
  return fill(tr_n("{1} pegs and {2} turn", "{1} pegs and {2} turns", settings.max_guesses),
              {std::to_string(settings.code_length), std::to_string(settings.max_guesses)}) +
         settings.variant.named_after_comma();
}

std::string saved_round(const Settings& settings, const SavedRound& saved) {
  const int turns_taken = static_cast<int>(saved.guesses.size());
  // TRANSLATORS: {1} is the setting, as "4 pegs and 10 turns"; {2} a count.
  const char* pattern =
      saved.hard ? tr_n("A hard round of {1} is in play, {2} turn taken.",
                        "A hard round of {1} is in play, {2} turns taken.", turns_taken)
                 : tr_n("A round of {1} is in play, {2} turn taken.", "A round of {1} is in play, {2} turns taken.",
                        turns_taken);
  return fill(pattern, {setting(settings) + (settings.variant.is_default() ? "" : ","), std::to_string(turns_taken)});
}

std::string notice(const std::string& raised) {
  std::string text = raised;
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text + ".";
}

std::string others_in_play(std::size_t count) {
  if (count == 0) {
    return "";
  }
  return count == 1 ? "1 round of another setting is in play: kolorwright --saved lists it"
                    : std::to_string(count) + " rounds of other settings are in play: kolorwright --saved lists them";
}

}  // namespace sentences
