#include "round_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>

#include "byte_search.h"
#include "colours.h"
#include "decimal.h"

namespace {

char peg_letter(PegColor peg) {
  const Colour* colour = colour_of(peg);
  return colour == nullptr ? '-' : colour->letter;
}

// A table, since every peg of every guess of every line is checked.
struct LetterTables {
  std::array<unsigned char, 256> peg{};  // a peg's initial, or '-'
};

const LetterTables& letter_tables() {
  static const LetterTables tables = [] {
    LetterTables made;
    made.peg[static_cast<unsigned char>('-')] = 1;
    for (const Colour& colour : colours) {
      made.peg[static_cast<unsigned char>(colour.letter)] = 1;
    }
    return made;
  }();
  return tables;
}

bool is_peg_letter(char c) { return letter_tables().peg[static_cast<unsigned char>(c)] != 0; }

// Every number in a line is at most nine digits: it fits an int.
bool read_int(std::string_view text, int& value) { return read_decimal(text, 9, value); }

// Days from 1970-01-01 to a civil date, for UTC without the local zone.
std::int64_t days_from_civil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return static_cast<std::int64_t>(era) * 146097 + day_of_era - 719468;
}

// 2026-12-18, as days since 1970-01-01.
bool read_date(std::string_view text, std::int64_t& days) {
  int year = 0, month = 0, day = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !read_int(text.substr(0, 4), year) ||
      !read_int(text.substr(5, 2), month) || !read_int(text.substr(8, 2), day) || month < 1 ||
      month > 12 || day < 1 || day > 31) {
    return false;
  }
  days = days_from_civil(year, month, day);
  return true;
}

bool read_time(std::string_view text, std::int64_t& time) {
  // 2026-12-18T12:00:00Z
  if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
    return false;
  }
  std::int64_t days = 0;
  int hour = 0, minute = 0, second = 0;
  if (!read_date(text.substr(0, 10), days) || !read_int(text.substr(11, 2), hour) ||
      !read_int(text.substr(14, 2), minute) || !read_int(text.substr(17, 2), second) || hour > 23 ||
      minute > 59 || second > 60) {
    return false;
  }
  time = days * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

bool pegs_of_length(std::string_view text, int length) {
  if (static_cast<int>(text.size()) != length) {
    return false;
  }
  for (char c : text) {
    if (!is_peg_letter(c)) {
      return false;
    }
  }
  return true;
}

bool guesses_valid(std::string_view text, int length, int count) {
  // count guesses of length pegs, a comma between each two
  const auto width = static_cast<std::size_t>(length);
  if (count == 0) {
    return text.empty();
  }
  if (text.size() != static_cast<std::size_t>(count) * (width + 1) - 1) {
    return false;
  }
  // One pass: pegs where pegs belong, commas where commas do.
  const auto& pegs = letter_tables().peg;
  unsigned char all = 1;
  for (std::size_t start = 0; start < text.size(); start += width + 1) {
    for (std::size_t i = start; i < start + width; ++i) {
      all &= pegs[static_cast<unsigned char>(text[i])];
    }
    if (start + width < text.size()) {
      all &= text[start + width] == ',' ? 1 : 0;
    }
  }
  return all != 0;
}

}  // namespace

std::string peg_letters(const Code& pegs) {
  std::string letters;
  for (PegColor peg : pegs) {
    letters += peg_letter(peg);
  }
  return letters;
}

std::optional<Code> pegs_of_letters(std::string_view letters) {
  Code pegs;
  for (const char letter : letters) {
    if (letter == '-') {
      pegs.push_back(no_peg);
      continue;
    }
    const auto named = std::find_if(std::begin(colours), std::end(colours),
                                    [&](const Colour& colour) { return colour.letter == letter; });
    if (named == std::end(colours)) {
      return std::nullopt;
    }
    pegs.push_back(named->peg);
  }
  return pegs;
}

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
  // The line parsed, so both fields are there, well formed.
  const auto field = [&](std::string_view key) {
    const std::size_t at = line.find(key);
    const std::size_t start = at + key.size();
    return line.substr(start, line.find(' ', start) - start);
  };
  record.code = pegs_of_letters(field(" code=")).value_or(Code{});
  std::string_view guesses = field(" guesses=");
  while (!guesses.empty()) {
    const std::size_t comma = guesses.find(',');
    record.guesses.push_back(pegs_of_letters(guesses.substr(0, comma)).value_or(Code{}));
    guesses = comma == std::string_view::npos ? std::string_view() : guesses.substr(comma + 1);
  }
  return record;
}

long long day_number(std::string_view date) {
  std::int64_t days = 0;
  return read_date(date, days) ? days : 0;
}

std::string format_header() {
  return std::string(log_format) + " " + std::to_string(log_version) + "\n";
}

std::optional<int> parse_header(std::string_view line) {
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
  line += " code=" + peg_letters(record.code);
  line += " guesses=";
  for (std::size_t turn = 0; turn < record.guesses.size(); ++turn) {
    line += (turn > 0 ? "," : "") + peg_letters(record.guesses[turn]);
  }
  line += '\n';
  return line;
}

// One pass over the line, since a log may hold millions of them.
std::optional<RoundSummary> parse_record(std::string_view line) {
  RoundSummary summary;
  constexpr std::size_t time_width = 20;
  if (line.size() <= time_width || line[time_width] != ' ' ||
      !read_time(line.substr(0, time_width), summary.time)) {
    return std::nullopt;
  }
  bool has_pegs = false, has_turns = false, has_mode = false, has_result = false, has_used = false;
  bool has_code = false, has_guesses = false, colours_readable = true;
  std::string_view code;
  std::string_view guesses;
  const char* p = line.data() + time_width + 1;
  const char* const end = line.data() + line.size();
  while (p < end) {
    const char* const key_start = p;
    p = first_of(p, end, '=', ' ');
    if (p == end || *p != '=' || p == key_start) {
      return std::nullopt;
    }
    const std::string_view key(key_start, static_cast<std::size_t>(p - key_start));
    const char* const value_start = ++p;
    if (key.size() == 7 && key == "guesses") {
      // The one value that runs long, where the library's search pays.
      const void* space = std::memchr(p, ' ', static_cast<std::size_t>(end - p));
      p = space == nullptr ? end : static_cast<const char*>(space);
    } else {
      p = first_of(p, end, ' ', ' ');
    }
    const std::string_view value(value_start, static_cast<std::size_t>(p - value_start));
    if (p < end) {
      ++p;
    }
    switch (key.size()) {
      case 2:
        if (key == "id") {
          summary.id = value;
        }
        break;
      case 4:
        if (key == "pegs") {
          has_pegs = read_int(value, summary.settings.code_length);
        } else if (key == "mode") {
          // A closed field: a value this version does not know is damage,
          // and never a setting of its own.
          summary.mode = value;
          has_mode = std::find(std::begin(round_modes), std::end(round_modes), value) != std::end(round_modes);
        } else if (key == "used") {
          has_used = read_int(value, summary.turns_used);
        } else if (key == "date") {
          summary.date = value;
          std::int64_t days = 0;
          summary.day = read_date(value, days) ? days : 0;
        } else if (key == "code") {
          code = value;
          has_code = true;
        }
        break;
      case 5:
        if (key == "turns") {
          has_turns = read_int(value, summary.settings.max_guesses);
        } else if (key == "drawn") {
          summary.drawn = value == "yes";
        }
        break;
      case 6:
        if (key == "result") {
          has_result = value == "won" || value == "lost" || value == "left";
          summary.won = value == "won";
          summary.abandoned = value == "left";
        } else if (key == "colors") {
          colours_readable = read_int(value, summary.settings.variant.colours);
        } else if (key == "blanks") {
          summary.settings.variant.blanks = value == "yes";
        }
        break;
      case 7:
        if (key == "repeats") {
          summary.settings.variant.no_repeats = value == "no";
        } else if (key == "guesses") {
          guesses = value;
          has_guesses = true;
        }
        break;
      case 8:
        if (key == "assisted") {
          summary.assisted = value == "yes";
        }
        break;
      default:
        break;
    }
  }
  const Settings& settings = summary.settings;
  if (!has_pegs || !has_turns || !has_mode || !has_result || !has_used || !has_code || !colours_readable ||
      settings.variant.colours < Variant::min_colours || settings.variant.colours > Variant::max_colours ||
      !has_guesses || settings.code_length < Settings::min_code_length ||
      settings.code_length > Settings::max_code_length || settings.max_guesses < Settings::min_guesses ||
      settings.max_guesses > Settings::max_guesses_allowed || summary.turns_used > settings.max_guesses ||
      (summary.won && summary.turns_used < 1) || !pegs_of_length(code, settings.code_length) ||
      !guesses_valid(guesses, settings.code_length, summary.turns_used)) {
    return std::nullopt;
  }
  return summary;
}
