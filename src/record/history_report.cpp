#include "history_report.h"

#include <cstdio>
#include <ctime>

#include "game_id.h"
#include "visible_text.h"

namespace {

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) {
    text.append(width - text.size(), ' ');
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

// A row fits 80 columns, whatever it holds: the number takes seven digits
// (a log of millions of rounds), the ID up to 17 characters, and the setting
// says only what neither the ID nor the turns say.
constexpr int number_width = 7;

std::string kind_of(const RoundSummary& round) {
  // Practice is always of a code played that day; a replay says what
  // counts, whatever else the round was.
  if (round.mode == "daily-practice") {
    return "practice";
  }
  if (round.replay) {
    return "replay";
  }
  return round.mode == "daily-archive" ? "archive" : "";
}

// The pegs, and the mode where it is not the normal one: the turns are in
// their own column and the variant in the ID.
std::string setting_of(const RoundSummary& round) {
  std::string setting = std::to_string(round.settings.code_length) + " pegs";
  if (round.mode == "daily-practice" || round.mode == "daily-archive") {
    setting += ", daily";
  } else if (round.mode != "normal") {
    setting += ", " + std::string(round.mode);
  }
  return setting;
}

// The ID, or for a round with none (a code a player made), the variant as
// an ID would name it.
std::string id_column(const RoundSummary& round) {
  if (!round.id.empty()) {
    return std::string(round.id);
  }
  const Variant& variant = round.settings.variant;
  if (variant.is_default()) {
    return "-";
  }
  return "- (" + std::to_string(variant.colours) + (variant.no_repeats ? "N" : "") + (variant.blanks ? "B" : "") +
         ")";
}

}  // namespace

std::string history_heading() {
  return padded(std::string(number_width - 1, ' ') + "#", number_width + 1) + padded("date", 11) +
         padded("result", 14) + padded("turns", 6) + padded("kind", 9) + padded("game ID", 18) + "setting\n";
}

std::string history_row(int number, const RoundSummary& round) {
  // Laid out in one string, a million times for a long log: no piece is
  // padded apart and copied.
  std::string row;
  row.reserve(96);
  // Each field padded to its width from where it began.
  std::size_t field = 0;
  const auto pad = [&row, &field](std::size_t width) {
    if (row.size() < field + width) {
      row.append(field + width - row.size(), ' ');
    }
    field = row.size();
  };
  char number_text[16];
  std::snprintf(number_text, sizeof number_text, "%*d", number_width, number);
  row += number_text;
  pad(number_width + 1);
  row += date_of(round);
  pad(11);
  row += round.won ? "won" : round.abandoned ? "left" : "lost";
  if (round.assisted) {
    row += " assisted";
  }
  pad(14);
  row += std::to_string(round.turns_used);
  row += '/';
  row += std::to_string(round.settings.max_guesses);
  pad(6);
  row += kind_of(round);
  pad(9);
  row += id_column(round);
  pad(18);
  row += setting_of(round);
  // From a file: whatever a damaged line holds is shown made visible.
  std::string shown = visible_text(row);
  shown += '\n';
  return shown;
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
