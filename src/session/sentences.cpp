/*
 * Builds the sentences about a round, its setting and its figures as plain strings, keeping
 * nothing between calls. The longer ones are put together from the shorter: saved_round() wraps
 * setting(), and hard_mode_refusal() puts its prefix before refusal(), except for an empty field.
 * Counts choose between singular and plural here, while the words for the marks come from the
 * caller.
 */
#include "sentences.h"

#include "win_chart.h"

namespace sentences {

Totals totals_of(const SettingStatistics& figures) {
  return Totals{"Played " + std::to_string(figures.played), "won " + percent(figures.won, figures.played),
                "Streak " + std::to_string(figures.current_streak), "best " + std::to_string(figures.best_streak)};
}

namespace {

constexpr const char* empty_field_refusal = "an empty field is never in a code without --blanks";

}  // namespace

std::string refusal(const Contradiction& contradiction, const char* exact_word, const char* colour_word) {
  if (contradiction.empty_field) {
    // Alone, it begins a sentence.
    std::string sentence = empty_field_refusal;
    // Overwrites the first letter of the copy, which works only while the shared text begins with
    // a small "a".
    sentence[0] = 'A';
    return sentence;
  }
  // Plainly which turn, and how: had that guess met this one as the code.
  return "Turn " + std::to_string(contradiction.turn.number()) + " had " + std::to_string(contradiction.given) + " " +
         (contradiction.exact ? exact_word : colour_word) + (contradiction.given == 1 ? " mark" : " marks") + "; " +
         std::to_string(contradiction.would_get) + " if this guess were the code";
}

// For an empty field the shared text is used directly, not through refusal(), so that it stays in
// lower case after the colon.
std::string hard_mode_refusal(const Contradiction& contradiction, const char* exact_word, const char* colour_word) {
  // Turn N names a turn, as the transcript's lines do: it keeps its capital.
  return std::string("Hard mode: ") +
         (contradiction.empty_field ? empty_field_refusal : refusal(contradiction, exact_word, colour_word));
}

std::string comparison(bool round_won, int turns_taken, int solver_turns, int limit) {
  // With a limit of 10, a solver that needs 11 turns shows as ">10"; a player who won in 6 then
  // reads "You 6, solver >10".
  const std::string solver = solver_turns > limit ? ">" + std::to_string(limit) : std::to_string(solver_turns);
  return round_won ? "You " + std::to_string(turns_taken) + ", solver " + solver : "Solver: " + solver;
}

std::string setting(const Settings& settings) {
  return std::to_string(settings.code_length) + " pegs and " + std::to_string(settings.max_guesses) +
         (settings.max_guesses == 1 ? " turn" : " turns") + settings.variant.named_after_comma();
}

std::string saved_round(const Settings& settings, const SavedRound& saved) {
  const int turns_taken = static_cast<int>(saved.guesses.size());
  // A variant's words follow the setting after a comma, so a second comma closes them off: "A
  // round of 4 pegs and 1 turn, 5 colors, is in play". The usual variant takes none.
  return std::string(saved.hard ? "A hard round of " : "A round of ") + setting(settings) +
         (settings.variant.is_default() ? "" : ",") +
         " is in play, " + std::to_string(turns_taken) + (turns_taken == 1 ? " turn" : " turns") +
         " taken.";
}

std::string notice(const std::string& raised) {
  std::string text = raised;
  // Only a plain a to z is raised; a notice that begins with a digit or a capital keeps its start,
  // and an empty one becomes a lone full stop.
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
