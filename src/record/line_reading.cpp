#include "line_reading.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "byte_search.h"
#include "civil_date.h"
#include "line_numbers.h"
#include "peg_letters.h"

namespace {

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

// What a reading of a line's fields found, judged the same way whichever
// reading it was.
struct ReadFields {
  bool has_pegs = false, has_turns = false, has_mode = false, has_result = false, has_used = false;
  bool has_code = false, has_guesses = false, colours_readable = true;
  bool match_readable = true, marks_readable = true;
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

// A match's token and its rounds, as 1797595200.4242/4.
bool read_match(std::string_view value, RoundSummary& summary) {
  const std::size_t slash = value.rfind('/');
  int rounds = 0;
  if (slash == std::string_view::npos || slash == 0 || !read_int(value.substr(slash + 1), rounds) || rounds < 1 ||
      rounds > 1000) {
    return false;
  }
  summary.match = value.substr(0, slash);
  summary.match_rounds = rounds;
  return true;
}

bool read_marks(std::string_view value, RoundSummary& summary) {
  summary.marks_checked = true;
  summary.marks_right = value == "right";
  return summary.marks_right || value == "wrong";
}

void read_date_field(std::string_view value, RoundSummary& summary) {
  summary.date = value;
  std::int64_t days = 0;
  summary.day = read_date(value, days) ? days : 0;
}

bool round_complete(const RoundSummary& summary, const ReadFields& read) {
  const Settings& settings = summary.settings;
  return read.has_pegs && read.has_turns && read.has_mode && read.has_result && read.has_used && read.has_code &&
         read.colours_readable && read.match_readable && read.marks_readable &&
         settings.variant.colours >= Variant::min_colours &&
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
constexpr Literal replay_key(" replay=");
constexpr Literal maker_key(" maker=");
constexpr Literal breaker_key(" breaker=");
constexpr Literal match_key(" match=");
constexpr Literal marks_key(" marks=");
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

// Every key a line of this version may hold.
constexpr std::string_view known_keys[] = {"pegs",   "turns",  "colors",   "repeats", "blanks", "mode",  "result",
                                           "used",   "assisted", "date",   "id",      "drawn",  "code",  "guesses",
                                           "replay", "maker",  "breaker",  "match",  "marks"};

// The key's place among known_keys, or -1 for one this version does not know.
int known_key(std::string_view key) {
  for (std::size_t i = 0; i < std::size(known_keys); ++i) {
    if (known_keys[i] == key) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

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
  if (in.key(replay_key)) {
    if (!in.word(yes_word)) {
      return false;
    }
    summary.replay = true;
  }
  if (in.key(maker_key)) {
    summary.maker_name = in.value();
  }
  if (in.key(breaker_key)) {
    summary.breaker_name = in.value();
  }
  if (in.key(match_key) && !read_match(in.value(), summary)) {
    return false;
  }
  if (in.key(marks_key) && !read_marks(in.value(), summary)) {
    return false;
  }
  read.has_code = in.key(code_key) && in.value_of_width(static_cast<std::size_t>(std::max(0, settings.code_length)), read.code);
  read.has_guesses = read.has_code && in.key(guesses_key);
  read.guesses = in.rest();
  summary.code_letters = read.code;
  summary.guess_letters = read.guesses;
  return round_complete(summary, read);
}

std::optional<RoundSummary> parse_any_order(std::string_view line, std::size_t from, std::int64_t time) {
  RoundSummary summary;
  summary.time = time;
  ReadFields read;
  unsigned seen = 0;  // the known keys met so far, by their place in known_keys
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
    const int known = known_key(key);
    if (known >= 0) {
      if ((seen >> known) & 1U) {
        return std::nullopt;
      }
      seen |= 1U << known;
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
        } else if (key == "maker") {
          summary.maker_name = value;
        } else if (key == "match") {
          read.match_readable = read_match(value, summary);
        } else if (key == "marks") {
          read.marks_readable = read_marks(value, summary);
        }
        break;
      case 6:
        if (key == "result") {
          read.has_result = read_result(value, summary);
        } else if (key == "colors") {
          read.colours_readable = read_int(value, summary.settings.variant.colours);
        } else if (key == "blanks") {
          summary.settings.variant.blanks = value == "yes";
        } else if (key == "replay") {
          summary.replay = value == "yes";
        }
        break;
      case 7:
        if (key == "repeats") {
          summary.settings.variant.no_repeats = value == "no";
        } else if (key == "guesses") {
          read.guesses = value;
          read.has_guesses = true;
        } else if (key == "breaker") {
          summary.breaker_name = value;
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
  summary.code_letters = read.code;
  summary.guess_letters = read.guesses;
  return summary;
}
