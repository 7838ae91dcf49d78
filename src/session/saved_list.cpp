#include "saved_list.h"
#include "translation.h"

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
  std::string text = fill(tr_n("{1} pegs, {2} turn", "{1} pegs, {2} turns", id->max_guesses),
                          {std::to_string(id->code_length), std::to_string(id->max_guesses)}) +
                     id->variant.named_after_comma();
  if (saved.hard) {
    text += tr(", ") + std::string(tr("hard"));
  }
  if (saved.mode == daily_mode || saved.mode == daily_practice_mode) {
    text += fill(tr(", daily {1}"), {visible_text(saved.date)});
  } else if (saved.mode == daily_archive_mode) {
    text += fill(tr(", daily {1} played later"), {visible_text(saved.date)});
  }
  return text;
}

std::string turns_taken(const SavedRound& saved) {
  return fill(tr_n("{1} turn taken", "{1} turns taken", static_cast<long>(saved.guesses.size())),
              {std::to_string(saved.guesses.size())});
}

}  // namespace

std::string saved_list_line(const SavedRounds::Found& found) {
  const SavedRound& saved = found.round;
  // The ID is read from a file: shown as it is only where it is visible.
  const std::string id = visible_text(saved.id);
  // TRANSLATORS: {1} the setting, {2} the turns taken, {3} a date, {4}
  // the ID; the second line is indented by four.
  return fill(found.in_play_elsewhere ? tr("{1}: {2}\n    saved {3}; game {4}, in play in another copy of the game\n")
                                      : tr("{1}: {2}\n    saved {3}; go on with kolorwright --game={4}\n"),
              {setting_of(saved), turns_taken(saved), local_date(static_cast<std::time_t>(saved.time)), id});
}

std::string give_up_question(const SavedRound& saved) {
  return fill(tr("Give up the round of {1}, {2} (game {3})? It counts as left. (y/[N]) "),
              {setting_of(saved), turns_taken(saved), visible_text(saved.id)});
}
