#include "history_report.h"
#include "translation.h"

#include <cstdio>
#include <ctime>

#include "game_id.h"
#include "visible_text.h"

namespace {

// Padded to a column by the columns its letters take, not their bytes.
std::string padded(std::string text, std::size_t width) {
  const std::size_t used = display_width(text);
  if (used < width) {
    text.append(width - used, ' ');
  }
  return text;
}

std::string date_of(const RoundSummary& round) {
  if (!round.date.empty()) {
    return std::string(round.date);
  }
  // Lines of earlier versions have only the time, in UTC.
  const std::time_t time = static_cast<std::time_t>(round.time);
  std::tm parts{};
  char text[16] = "";
  if (gmtime_r(&time, &parts) != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  }
  return text;
}

}  // namespace

std::string history_heading() {
  // TRANSLATORS: the list's headings; each column is as wide as its
  // English heading's room: date 11, result 14, turns 6, game ID 19.
  return padded("    #", 7) + padded(tr("date"), 12) + padded(tr("result"), 15) + padded(tr("turns"), 7) +
         padded(tr("game ID"), 20) + tr("setting") + "\n";
}

std::string history_row(int number, const RoundSummary& round) {
  char number_text[16];
  std::snprintf(number_text, sizeof number_text, "%5d", number);
  // TRANSLATORS: a round's result, at most 14 columns.
  const std::string result = round.won         ? (round.assisted ? tr("won assisted") : TR_C("result", "won"))
                             : round.abandoned ? (round.assisted ? tr("left assisted") : TR_C("result", "left"))
                                               : (round.assisted ? tr("lost assisted") : TR_C("result", "lost"));
  const Settings& settings = round.settings;
  std::string setting = fill(tr_n("{1} pegs, {2} turn", "{1} pegs, {2} turns", settings.max_guesses),
                             {std::to_string(settings.code_length), std::to_string(settings.max_guesses)}) +
                        settings.variant.named_after_comma();
  if (round.mode != "normal") {
    setting += tr(", ") + std::string(round.mode == "daily-practice" ? tr("daily practice")
                                      : round.mode == "daily"        ? TR_C("mode", "daily")
                                      : round.mode == "hard"         ? tr("hard")
                                                                     : round.mode);
  }
  const std::string turns = std::to_string(round.turns_used) + "/" + std::to_string(settings.max_guesses);
  // From a file: whatever a damaged line holds is shown made visible.
  return visible_text(padded(number_text, 7) + padded(date_of(round), 12) + padded(result, 15) + padded(turns, 7) +
                      padded(round.id.empty() ? "-" : std::string(round.id), 20) + setting) +
         "\n";
}

std::optional<Round> round_of_record(const RoundRecord& record) {
  Settings settings = record.settings;
  settings.hard = record.mode == "hard";
  std::uint32_t state = 1;
  std::string why;
  if (const std::optional<GameId> id = parse_game_id(record.id, why)) {
    state = id->state;
  }
  if (static_cast<int>(record.code.size()) != settings.code_length) {
    return std::nullopt;
  }
  Round round(settings, record.code, state);
  for (const Guess& guess : record.guesses) {
    if (round.over() || static_cast<int>(guess.size()) != settings.code_length) {
      return std::nullopt;
    }
    round.play(guess);
  }
  if (record.abandoned) {
    round.abandon();
  }
  if (record.assisted) {
    round.mark_assisted();
  }
  return round;
}
