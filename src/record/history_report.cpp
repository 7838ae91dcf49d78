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

}  // namespace

std::string history_heading() {
  return padded("    #", 7) + padded("date", 12) + padded("result", 15) + padded("turns", 7) + padded("game ID", 20) +
         "setting\n";
}

std::string history_row(int number, const RoundSummary& round) {
  // Laid out in one string, a million times for a long log: no piece is
  // made apart and copied.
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
  std::snprintf(number_text, sizeof number_text, "%5d", number);
  row += number_text;
  pad(7);
  row += date_of(round);
  pad(12);
  row += round.won ? "won" : round.abandoned ? "left" : "lost";
  if (round.assisted) {
    row += " assisted";
  }
  pad(15);
  const Settings& settings = round.settings;
  row += std::to_string(round.turns_used);
  row += '/';
  row += std::to_string(settings.max_guesses);
  pad(7);
  if (round.id.empty()) {
    row += '-';
  } else {
    row += round.id;
  }
  pad(20);
  row += std::to_string(settings.code_length);
  row += " pegs, ";
  row += std::to_string(settings.max_guesses);
  row += settings.max_guesses == 1 ? " turn" : " turns";
  row += settings.variant.named_after_comma();
  if (round.mode != "normal") {
    row += ", ";
    row += round.mode == "daily-practice" ? std::string_view("daily practice") : std::string_view(round.mode);
  }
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
