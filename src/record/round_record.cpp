#include "round_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <utility>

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

// Two digits at p, as the time of every line is written.
bool two_digits(const char* p, int& value) {
  const unsigned tens = static_cast<unsigned>(p[0] - '0');
  const unsigned ones = static_cast<unsigned>(p[1] - '0');
  value = static_cast<int>(tens * 10 + ones);
  return tens < 10 && ones < 10;
}

// Days from 1970-01-01 to a civil date, for UTC without the local zone.
std::int64_t days_from_civil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return static_cast<std::int64_t>(era) * 146097 + day_of_era - 719468;
}

// Dates read before on this thread, by their day of the month: a log's
// lines come a few days at a time, and each line names its date twice.
struct KnownDate {
  char text[10] = {};
  std::int64_t days = 0;
  bool known = false;
};
constexpr std::size_t known_dates = 32;

// Ten bytes compared as two words, with no call.
bool same_date(const char* a, const char* b) {
  std::uint64_t a8 = 0, b8 = 0;
  std::uint16_t a2 = 0, b2 = 0;
  std::memcpy(&a8, a, 8);
  std::memcpy(&b8, b, 8);
  std::memcpy(&a2, a + 8, 2);
  std::memcpy(&b2, b + 8, 2);
  return a8 == b8 && a2 == b2;
}

// 2026-12-18, as days since 1970-01-01.
bool read_date(std::string_view text, std::int64_t& days) {
  if (text.size() != 10) {
    return false;
  }
  thread_local std::array<KnownDate, known_dates> known{};
  KnownDate& slot = known[static_cast<unsigned char>(text[8] * 10 + text[9]) % known_dates];
  if (slot.known && same_date(slot.text, text.data())) {
    days = slot.days;
    return true;
  }
  int year = 0, month = 0, day = 0;
  if (text[4] != '-' || text[7] != '-' || !read_int(text.substr(0, 4), year) || !read_int(text.substr(5, 2), month) ||
      !read_int(text.substr(8, 2), day) || month < 1 || month > 12 || day < 1 || day > 31) {
    return false;
  }
  days = days_from_civil(year, month, day);
  std::memcpy(slot.text, text.data(), sizeof slot.text);
  slot.days = days;
  slot.known = true;
  return true;
}

bool read_time(std::string_view text, std::int64_t& time) {
  // 2026-12-18T12:00:00Z
  if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
    return false;
  }
  std::int64_t days = 0;
  int hour = 0, minute = 0, second = 0;
  if (!read_date(text.substr(0, 10), days) || !two_digits(&text[11], hour) || !two_digits(&text[14], minute) ||
      !two_digits(&text[17], second) || hour > 23 ||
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

// One guess's pegs, each looked up, the width fixed so that no loop is
// left: a log's guesses are most of its bytes.
template <std::size_t... place>
unsigned pegs_at(const char* at, std::index_sequence<place...>) {
  const auto& pegs = letter_tables().peg;
  return (1U & ... & pegs[static_cast<unsigned char>(at[place])]);
}

template <std::size_t width>
bool guesses_of_width(const char* text, std::size_t count) {
  unsigned all = 1;
  for (std::size_t guess = 0; guess < count; ++guess) {
    const char* const at = text + guess * (width + 1);
    all &= pegs_at(at, std::make_index_sequence<width>());
    // A comma between each two.
    all &= guess + 1 == count || at[width] == ',' ? 1U : 0U;
  }
  return all != 0;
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
  const auto guesses = static_cast<std::size_t>(count);
  switch (width) {
    case 4: return guesses_of_width<4>(text.data(), guesses);
    case 5: return guesses_of_width<5>(text.data(), guesses);
    case 6: return guesses_of_width<6>(text.data(), guesses);
    default: break;
  }
  static_assert(Settings::min_code_length == 4 && Settings::max_code_length == 6, "a width for each length");
  return false;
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

namespace {

// What a reading of a line's fields found, judged the same way whichever
// reading it was.
struct ReadFields {
  bool has_pegs = false, has_turns = false, has_mode = false, has_result = false, has_used = false;
  bool has_code = false, has_guesses = false, colours_readable = true;
  std::string_view code;
  std::string_view guesses;
};

// A closed field: a value this version does not know is damage, and never
// a setting of its own.
bool read_mode(std::string_view value, RoundSummary& summary) {
  summary.mode = value;
  return std::find(std::begin(round_modes), std::end(round_modes), value) != std::end(round_modes);
}

bool read_result(std::string_view value, RoundSummary& summary) {
  summary.won = value == "won";
  summary.abandoned = value == "left";
  return summary.won || summary.abandoned || value == "lost";
}

void read_date_field(std::string_view value, RoundSummary& summary) {
  summary.date = value;
  std::int64_t days = 0;
  summary.day = read_date(value, days) ? days : 0;
}

bool round_complete(const RoundSummary& summary, const ReadFields& read) {
  const Settings& settings = summary.settings;
  return read.has_pegs && read.has_turns && read.has_mode && read.has_result && read.has_used && read.has_code &&
         read.colours_readable && settings.variant.colours >= Variant::min_colours &&
         settings.variant.colours <= Variant::max_colours && read.has_guesses &&
         settings.code_length >= Settings::min_code_length && settings.code_length <= Settings::max_code_length &&
         settings.max_guesses >= Settings::min_guesses && settings.max_guesses <= Settings::max_guesses_allowed &&
         summary.turns_used <= settings.max_guesses && !(summary.won && summary.turns_used < 1) &&
         pegs_of_length(read.code, settings.code_length) &&
         guesses_valid(read.guesses, settings.code_length, summary.turns_used);
}

// A key or a word of a line, with its bytes as memory holds them, so that
// it is compared a word at a time where the line has sixteen bytes left,
// as it nearly always has: a call to the library's comparison for each of
// a line's dozen keys costs more than their bytes.
struct Literal {
  template <std::size_t size>
  constexpr Literal(const char (&chars)[size]) : text(chars), length(size - 1) {
    static_assert(size - 1 <= 16, "a key or word of a line is short");
    for (std::size_t i = 0; i + 1 < size; ++i) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      const unsigned shift = static_cast<unsigned>(8 * (7 - i % 8));
#else
      const unsigned shift = static_cast<unsigned>(8 * (i % 8));
#endif
      const std::uint64_t byte = static_cast<unsigned char>(chars[i]);
      (i < 8 ? low : high) |= byte << shift;
      (i < 8 ? low_mask : high_mask) |= 0xFFULL << shift;
    }
  }
  // Whether the bytes at p, of which there are left, begin with it.
  [[gnu::always_inline]] bool starts(const char* p, std::size_t left) const {
    if (left < 16) {
      return left >= length && std::memcmp(p, text, length) == 0;
    }
    std::uint64_t have[2];
    std::memcpy(have, p, sizeof have);
    return (((have[0] ^ low) & low_mask) | ((have[1] ^ high) & high_mask)) == 0;
  }

  const char* text;
  std::size_t length;
  std::uint64_t low = 0, low_mask = 0, high = 0, high_mask = 0;
};

// The keys and the closed words of a line as the game writes it.
constexpr Literal assisted_key(" assisted=");
constexpr Literal blanks_key(" blanks=");
constexpr Literal code_key(" code=");
constexpr Literal colors_key(" colors=");
constexpr Literal date_key(" date=");
constexpr Literal drawn_key(" drawn=");
constexpr Literal guesses_key(" guesses=");
constexpr Literal id_key(" id=");
constexpr Literal mode_key(" mode=");
constexpr Literal pegs_key(" pegs=");
constexpr Literal repeats_key(" repeats=");
constexpr Literal result_key(" result=");
constexpr Literal turns_key(" turns=");
constexpr Literal used_key(" used=");
constexpr Literal no_word("no");
constexpr Literal normal_word("normal");
constexpr Literal yes_word("yes");

// The rest of a line, a field at a time, each key and value as the game
// writes them.
class WrittenFields {
 public:
  WrittenFields(const char* p, const char* end) : p_(p), end_(end) {}

  // The key next; nothing is taken when another is.
  [[gnu::always_inline]] bool key(const Literal& text) {
    if (!text.starts(p_, left())) {
      return false;
    }
    p_ += text.length;
    return true;
  }
  // The word given, the whole value.
  [[gnu::always_inline]] bool word(const Literal& text) {
    if (!ends_after(text.length) || !text.starts(p_, left())) {
      return false;
    }
    p_ += text.length;
    return true;
  }
  // A value of so many bytes.
  bool value_of_width(std::size_t width, std::string_view& value) {
    if (!ends_after(width)) {
      return false;
    }
    value = std::string_view(p_, width);
    p_ += width;
    return true;
  }
  // One digit or two, as every count of a line is written.
  bool small_number(int& number) {
    std::string_view digits;
    if (value_of_width(1, digits)) {
      const unsigned digit = static_cast<unsigned>(digits[0] - '0');
      number = static_cast<int>(digit);
      return digit < 10;
    }
    return value_of_width(2, digits) && two_digits(digits.data(), number);
  }
  // A value of any width.
  std::string_view value() {
    const char* const start = p_;
    p_ = first_of(p_, end_, ' ', ' ');
    return std::string_view(start, static_cast<std::size_t>(p_ - start));
  }
  const char* at() const { return p_; }
  std::string_view rest() {
    const std::string_view all(p_, left());
    p_ = end_;
    return all;
  }

 private:
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  bool ends_after(std::size_t width) const { return left() == width || (left() > width && p_[width] == ' '); }

  const char* p_;
  const char* end_;
};

// A line laid out as format_record writes it, every field in its place,
// read with no search for keys: nearly every line of a log is one. False
// for any other, damaged or only unusual, which the reading of fields in
// any order then judges.
bool parse_as_written(std::string_view line, std::size_t from, RoundSummary& summary) {
  WrittenFields in(line.data() + from, line.data() + line.size());
  ReadFields read;
  Settings& settings = summary.settings;
  if (!in.key(pegs_key) || !(read.has_pegs = in.small_number(settings.code_length)) || !in.key(turns_key) ||
      !(read.has_turns = in.small_number(settings.max_guesses))) {
    return false;
  }
  if (in.key(colors_key)) {
    if (!in.small_number(settings.variant.colours)) {
      return false;
    }
    if (in.key(repeats_key)) {
      if (!in.word(no_word)) {
        return false;
      }
      settings.variant.no_repeats = true;
    }
    if (in.key(blanks_key)) {
      if (!in.word(yes_word)) {
        return false;
      }
      settings.variant.blanks = true;
    }
  }
  if (!in.key(mode_key)) {
    return false;
  }
  const char* const mode = in.at();
  if (in.word(normal_word)) {
    summary.mode = std::string_view(mode, 6);
  } else if (!read_mode(in.value(), summary)) {
    return false;
  }
  read.has_mode = true;
  if (!in.key(result_key)) {
    return false;
  }
  if (!read_result(in.value(), summary)) {
    return false;
  }
  read.has_result = true;
  if (!in.key(used_key) || !(read.has_used = in.small_number(summary.turns_used)) || !in.key(assisted_key)) {
    return false;
  }
  if (in.word(yes_word)) {
    summary.assisted = true;
  } else if (!in.word(no_word)) {
    return false;
  }
  std::string_view value;
  if (in.key(date_key)) {
    // Ten bytes, none of them the space that ends a field.
    if (!in.value_of_width(10, value) || value.find(' ') != std::string_view::npos) {
      return false;
    }
    read_date_field(value, summary);
  }
  if (in.key(id_key)) {
    summary.id = in.value();
  }
  if (in.key(drawn_key)) {
    if (!in.word(yes_word)) {
      return false;
    }
    summary.drawn = true;
  }
  read.has_code = in.key(code_key) && in.value_of_width(static_cast<std::size_t>(std::max(0, settings.code_length)), read.code);
  read.has_guesses = read.has_code && in.key(guesses_key);
  read.guesses = in.rest();
  return round_complete(summary, read);
}

// The fields in any order, as another version or a hand may have left
// them; a key met twice counts as its last.
std::optional<RoundSummary> parse_any_order(std::string_view line, std::size_t from, std::int64_t time) {
  RoundSummary summary;
  summary.time = time;
  ReadFields read;
  const char* p = line.data() + from + 1;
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
          read.has_pegs = read_int(value, summary.settings.code_length);
        } else if (key == "mode") {
          read.has_mode = read_mode(value, summary);
        } else if (key == "used") {
          read.has_used = read_int(value, summary.turns_used);
        } else if (key == "date") {
          read_date_field(value, summary);
        } else if (key == "code") {
          read.code = value;
          read.has_code = true;
        }
        break;
      case 5:
        if (key == "turns") {
          read.has_turns = read_int(value, summary.settings.max_guesses);
        } else if (key == "drawn") {
          summary.drawn = value == "yes";
        }
        break;
      case 6:
        if (key == "result") {
          read.has_result = read_result(value, summary);
        } else if (key == "colors") {
          read.colours_readable = read_int(value, summary.settings.variant.colours);
        } else if (key == "blanks") {
          summary.settings.variant.blanks = value == "yes";
        }
        break;
      case 7:
        if (key == "repeats") {
          summary.settings.variant.no_repeats = value == "no";
        } else if (key == "guesses") {
          read.guesses = value;
          read.has_guesses = true;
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
  if (!round_complete(summary, read)) {
    return std::nullopt;
  }
  return summary;
}

}  // namespace

std::optional<RoundSummary> parse_record(std::string_view line) {
  constexpr std::size_t time_width = 20;
  std::int64_t time = 0;
  if (line.size() <= time_width || line[time_width] != ' ' || !read_time(line.substr(0, time_width), time)) {
    return std::nullopt;
  }
  RoundSummary summary;
  summary.time = time;
  if (parse_as_written(line, time_width, summary)) {
    return summary;
  }
  return parse_any_order(line, time_width, time);
}
