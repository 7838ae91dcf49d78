/*
 * Turns a finished round into one line of text and reads such a line back. Reading goes through
 * parse_record, which checks the time itself and leaves the fields to two readers tried in turn.
 * parse_whole_record builds on its summary, copying the text into strings of its own and turning
 * letters into pegs. The header functions do the same for the log's first line.
 */
#include "round_record.h"

#include <ctime>

#include "civil_date.h"
#include "line_numbers.h"
#include "line_reading.h"
#include "log_word.h"

std::optional<RoundRecord> parse_whole_record(std::string_view line) {
  const std::optional<RoundSummary> summary = parse_record(line);
  if (!summary) {
    return std::nullopt;
  }
  RoundRecord record;
  record.time = summary->time;
  record.settings = summary->settings;
  record.mode = std::string(summary->mode);
  record.won = summary->won;
  record.abandoned = summary->abandoned;
  record.turns_used = summary->turns_used;
  record.assisted = summary->assisted;
  record.date = std::string(summary->date);
  record.id = std::string(summary->id);
  record.drawn = summary->drawn;
  record.replay = summary->replay;
  record.maker_name = log_word_text(summary->maker_name);
  record.breaker_name = log_word_text(summary->breaker_name);
  record.match = log_word_text(summary->match);
  record.match_rounds = summary->match_rounds;
  // Left unset when the line says nothing of the marks, which format_record keeps apart from false
  // by writing no field.
  if (summary->marks_checked) {
    record.marks_right = summary->marks_right;
  }
  // The letters the reading of the line checked, so that the round shown
  // is the round counted.
  record.code = pegs_of_letters(summary->code_letters).value_or(Code{});
  std::string_view guesses = summary->guess_letters;
  // The last guess has no comma after it, so substr takes the rest and the view is emptied to end
  // the loop. Empty text gives no guesses.
  while (!guesses.empty()) {
    const std::size_t comma = guesses.find(',');
    record.guesses.push_back(pegs_of_letters(guesses.substr(0, comma)).value_or(Code{}));
    guesses = comma == std::string_view::npos ? std::string_view() : guesses.substr(comma + 1);
  }
  return record;
}

std::string format_header() {
  return std::string(log_format) + " " + std::to_string(log_version) + "\n";
}

std::optional<int> parse_header(std::string_view line) {
  // The length is tested first, so that the character after the name can be looked at. The name
  // has 18 characters, so 20 is the least that passes: the name, a space and one digit.
  if (line.size() <= log_format.size() + 1 || line.substr(0, log_format.size()) != log_format ||
      line[log_format.size()] != ' ') {
    return std::nullopt;
  }
  int version = 0;
  if (!read_int(line.substr(log_format.size() + 1), version)) {
    return std::nullopt;
  }
  return version;
}

std::string format_record(const RoundRecord& record) {
  // Stands where gmtime_r cannot break the time down, keeping the 20 characters parse_record looks
  // for.
  char time_text[32] = "1970-01-01T00:00:00Z";
  const std::time_t time = static_cast<std::time_t>(record.time);
  std::tm parts{};
  if (gmtime_r(&time, &parts) != nullptr) {
    std::strftime(time_text, sizeof time_text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  }
  std::string line = time_text;
  line += " pegs=" + std::to_string(record.settings.code_length);
  line += " turns=" + std::to_string(record.settings.max_guesses);
  // The first game's variant is written as earlier versions wrote it.
  const Variant& variant = record.settings.variant;
  if (!variant.is_default()) {
    line += " colors=" + std::to_string(variant.colours);
    line += variant.no_repeats ? " repeats=no" : "";
    line += variant.blanks ? " blanks=yes" : "";
  }
  line += " mode=" + record.mode;
  // A win is tested first: a record marked both won and abandoned is written as won.
  line += record.won ? " result=won" : record.abandoned ? " result=left" : " result=lost";
  line += " used=" + std::to_string(record.turns_used);
  line += record.assisted ? " assisted=yes" : " assisted=no";
  if (!record.date.empty()) {
    line += " date=" + record.date;
  }
  if (!record.id.empty()) {
    line += " id=" + record.id;
  }
  if (record.drawn) {
    line += " drawn=yes";
  }
  if (record.replay) {
    line += " replay=yes";
  }
  // Names are written only along with a match; without one they are dropped.
  if (!record.match.empty()) {
    line += " maker=" + log_word(record.maker_name) + " breaker=" + log_word(record.breaker_name) +
            " match=" + log_word(record.match) + "/" + std::to_string(record.match_rounds);
  }
  if (record.marks_right) {
    line += *record.marks_right ? " marks=right" : " marks=wrong";
  }
  line += " code=" + peg_letters(record.code);
  line += " guesses=";
  for (std::size_t turn = 0; turn < record.guesses.size(); ++turn) {
    line += (turn > 0 ? "," : "") + peg_letters(record.guesses[turn]);
  }
  line += '\n';
  return line;
}

std::optional<RoundSummary> parse_record(std::string_view line) {
  constexpr std::size_t time_width = 20;
  std::int64_t time = 0;
  // Longer than 20 characters, or there would be no separator to look at.
  if (line.size() <= time_width || line[time_width] != ' ' || !read_time(line.substr(0, time_width), time)) {
    return std::nullopt;
  }
  RoundSummary summary;
  summary.time = time;
  if (parse_as_written(line, time_width, summary)) {
    return summary;
  }
  // Starts again from the time alone, so nothing the first reading left in summary gets into the
  // result.
  return parse_any_order(line, time_width, time);
}
