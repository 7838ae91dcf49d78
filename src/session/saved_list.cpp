#include "saved_list.h"

#include "farewell.h"
#include "game_id.h"
#include "statistics.h"
#include "visible_text.h"

namespace {

// The setting and the kind of round, as the player chose them.
std::string setting_of(const SavedRound& saved) {
  const std::optional<GameId> id = read_game_id(saved.id);
  if (!id) {
    return "";
  }
  std::string text = std::to_string(id->code_length) + " pegs, " + std::to_string(id->max_guesses) +
                     (id->max_guesses == 1 ? " turn" : " turns") + id->variant.named_after_comma();
  if (saved.hard) {
    text += ", hard";
  }
  if (saved.mode == daily_mode || saved.mode == daily_practice_mode) {
    text += ", daily " + visible_text(saved.date);
  } else if (saved.mode == daily_archive_mode) {
    text += ", daily " + visible_text(saved.date) + " played later";
  }
  return text;
}

std::string turns_taken(const SavedRound& saved) {
  return std::to_string(saved.guesses.size()) + (saved.guesses.size() == 1 ? " turn" : " turns") + " taken";
}

}  // namespace

std::string saved_list_line(const SavedRounds::Found& found) {
  const SavedRound& saved = found.round;
  // The ID is read from a file: shown as it is only where it is visible.
  const std::string id = visible_text(saved.id);
  return setting_of(saved) + ": " + turns_taken(saved) + "\n    saved " +
         local_date(static_cast<std::time_t>(saved.time)) + "; " +
         (found.in_play_elsewhere ? "game " + id + ", in play in another copy of the game"
                                  : "go on with kolorwright --game=" + id) +
         "\n";
}

std::string give_up_question(const SavedRound& saved) {
  return "Give up the round of " + setting_of(saved) + ", " + turns_taken(saved) + " (game " + visible_text(saved.id) +
         ")? It counts as left. (y/[N]) ";
}
