#pragma once

#include <cstddef>
#include <string>

#include "saved_round.h"
#include "scoring.h"
#include "setting_statistics.h"
#include "settings.h"
#include "solver.h"

// Every sentence a player reads about a round, for either view: the views
// may lay them out differently, never word them differently.
namespace sentences {

inline constexpr const char* won = "You win! Congratulations!";
inline constexpr const char* lost = "You ran out of turns; better luck next time.";
inline constexpr const char* play_again = "Would you like to play again? ([Y]/n) ";
inline constexpr const char* leave = "Leave the game? (y/[N]) ";
// Once a guess is taken, the round may be kept for later or given up.
inline constexpr const char* leave_round = "Save this round for later, give up, or go on? (s/g/[N]) ";
// What q asks: a round that cannot be kept is only left.
inline const char* leave_question(bool savable) { return savable ? leave_round : leave; }
// Said with the first hint or list that helps.
inline constexpr const char* assisted = "The round now counts as assisted.";
inline constexpr const char* replay = "A replay: this game was played before, so it counts in no figure.";
// Not in the log yet, another copy keeping it busy: each round written
// tries again, and so does the end.
inline constexpr const char* waiting =
    "This round waits to be written to the log: the game tries again after each round and at the end.";
// Not in the log, where the log cannot take it: the end says why.
inline constexpr const char* unwritten = "This round could not be written to the log; the game says why as it ends.";
inline constexpr const char* practice = "Practice rounds:";
// Before the figures of past days' codes, which count in no daily figure.
inline constexpr const char* archive = "Past days' codes:";
// What the figures after a round are, said before them; nothing for the
// setting's own.
inline const char* figures_heading(bool practice, bool archive_round) {
  return archive_round ? archive : practice ? sentences::practice : nullptr;
}
// At the very first start, once.
inline constexpr const char* lesson_offer = "New here? Press L for a short lesson.";
inline constexpr const char* lesson_page_end = "Any key goes on.";

// The setting in words: "4 pegs and 10 turns", then the variant where it
// is not the usual one ("4 pegs and 1 turn, 5 colors").
std::string setting(const Settings& settings);

// Before a new round, of one saved for the setting: "A round of 4 pegs and
// 10 turns is in play, 3 turns taken.", a hard one said to be hard even
// where the start is not. Then the question.
std::string saved_round(const Settings& settings, const SavedRound& saved);
inline constexpr const char* resume = "Resume it? ([Y]/n) ";
// At a start, of the rounds in play of other settings, which only their
// own starts offer: "2 rounds of other settings are in play: kolorwright
// --saved lists them"; empty for none.
std::string others_in_play(std::size_t count);

// A notice the engine raised, as a sentence of its own.
std::string notice(const std::string& raised);

inline const char* verdict(bool round_won) { return round_won ? won : lost; }

// The figures of a setting, each as it stands alone: "Played 12",
// "won 58%", "Streak 2", "best 5". Views join them as their room allows.
struct Totals {
  std::string played;
  std::string won;
  std::string streak;
  std::string best;
};
Totals totals_of(const SettingStatistics& figures);

// Hard mode's refusal: which turn, and how it would have been marked had
// this guess been the code. The mark words are the look's: "red", "X".
std::string refusal(const Contradiction& contradiction, const char* exact_word, const char* colour_word);
// The same after "Hard mode: ", where the line mode says it.
std::string hard_mode_refusal(const Contradiction& contradiction, const char* exact_word, const char* colour_word);

// The player's turns beside the solver's for the same code; solver_turns
// above the limit did not break it within the turns.
std::string comparison(bool round_won, int turns_taken, int solver_turns, int limit);

}  // namespace sentences
