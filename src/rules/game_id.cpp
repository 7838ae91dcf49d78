#include "game_id.h"
#include "translation.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "decimal.h"
#include "visible_text.h"
#include "minimal_standard_engine.h"

namespace {

constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int radix = 32;
constexpr int state_characters = 7;

// Every character's value, or -1: a log holds an ID on every line.
struct Values {
  std::array<signed char, 256> of{};
  constexpr Values() {
    for (signed char& value : of) {
      value = -1;
    }
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
      const auto c = static_cast<unsigned char>(alphabet[i]);
      of[c] = static_cast<signed char>(i);
      if (c >= 'A' && c <= 'Z') {
        of[c - 'A' + 'a'] = static_cast<signed char>(i);
      }
    }
    for (const char c : {'O', 'o'}) {
      of[static_cast<unsigned char>(c)] = 0;
    }
    for (const char c : {'I', 'i', 'L', 'l'}) {
      of[static_cast<unsigned char>(c)] = 1;
    }
  }
};
constexpr Values values;

int value_of(char c) { return values.of[static_cast<unsigned char>(c)]; }

// The check is Damm's, over a quasigroup of order 32: x * y = 2x + y in the
// field of 32 elements. Its left multiplications are one-to-one, so any one
// wrong character shows; (c * x) * y = (c * y) * x only when x = y, so any
// two neighbours swapped show, the check character among them.
int times_two(int value) {
  // In GF(32), modulo x^5 + x^2 + 1.
  const int doubled = value << 1;
  return doubled ^ ((doubled >> 5) * 0x25);
}

int combined(int interim, int value) { return times_two(interim) ^ value; }

// The character that brings the check of the values to zero.
int check_value(const std::string& values) {
  int interim = 0;
  for (char value : values) {
    interim = combined(interim, static_cast<unsigned char>(value));
  }
  return times_two(interim);
}

// The check of the IDs the first versions printed, which missed some swaps.
int earlier_check_value(const std::string& values) {
  int sum = 0;
  bool twice = true;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    int addend = static_cast<int>(static_cast<unsigned char>(*it));
    if (twice) {
      addend *= 2;
      addend = addend / radix + addend % radix;
    }
    sum += addend;
    twice = !twice;
  }
  return (radix - sum % radix) % radix;
}

// The values the check runs over: pegs, turns, the variant where it is not
// the first game's, then the state's characters.
std::string check_input(const GameId& id, const std::string& state_values) {
  std::string values;
  values += static_cast<char>(id.code_length);
  values += static_cast<char>(id.max_guesses);
  if (!id.variant.is_default()) {
    // One value, 0 to 27, so that any other variant is one wrong character.
    values += static_cast<char>(id.variant.number());
  }
  return values + state_values;
}

std::string variant_word(const Variant& variant) {
  return std::to_string(variant.colours) + (variant.no_repeats ? "N" : "") + (variant.blanks ? "B" : "");
}

// 8, 8N, 8B or 8NB, in either case.
bool read_variant(std::string_view text, Variant& variant) {
  if (text.empty() || text[0] < '0' + Variant::min_colours || text[0] > '0' + Variant::max_colours) {
    return false;
  }
  variant.colours = text[0] - '0';
  std::size_t next = 1;
  const auto is = [&text, &next](char letter) {
    const bool found = next < text.size() && std::toupper(static_cast<unsigned char>(text[next])) == letter;
    next += found ? 1 : 0;
    return found;
  };
  variant.no_repeats = is('N');
  variant.blanks = is('B');
  return next == text.size();
}

}  // namespace

std::string format_game_id(const GameId& id) {
  std::string state_values(state_characters, '\0');
  std::uint32_t state = id.state;
  for (int i = state_characters - 1; i >= 0; --i) {
    state_values[static_cast<std::size_t>(i)] = static_cast<char>(state % radix);
    state /= radix;
  }
  std::string text = std::to_string(id.code_length) + "-" + std::to_string(id.max_guesses) + "-";
  if (!id.variant.is_default()) {
    text += variant_word(id.variant) + "-";
  }
  for (char value : state_values) {
    text += alphabet[static_cast<std::size_t>(value)];
  }
  text += alphabet[static_cast<std::size_t>(check_value(check_input(id, state_values)))];
  return text;
}

namespace {

// What is wrong with an ID, found with no text made: a log holds an ID on
// every line, and each is read this way.
enum class IdFault { none, shape, range, variant, length, character, check, state };

// The place of the first '-' at or after from; npos for none. A loop, not a
// library search: an ID is a dozen characters.
std::size_t dash_at(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '-') {
      return i;
    }
  }
  return std::string_view::npos;
}

// One or two digits from at, then '-': at is left on the '-'. What a
// search for the '-' and a reading of the digits before it would find.
bool number_then_dash(std::string_view text, std::size_t& at, int& value) {
  if (at + 1 >= text.size()) {
    return false;
  }
  const unsigned first = static_cast<unsigned>(text[at] - '0');
  if (text[at + 1] == '-') {
    value = static_cast<int>(first);
    at += 1;
    return first < 10;
  }
  const unsigned second = static_cast<unsigned>(text[at + 1] - '0');
  value = static_cast<int>(first * 10 + second);
  at += 2;
  return at < text.size() && text[at] == '-' && first < 10 && second < 10;
}

IdFault read_id(std::string_view text, GameId& id, std::string_view& state_text, std::size_t& bad_at) {
  std::size_t second = 0;
  if (!number_then_dash(text, second, id.code_length) ||
      !number_then_dash(text, ++second, id.max_guesses)) {
    return IdFault::shape;
  }
  if (id.code_length < Settings::min_code_length || id.code_length > Settings::max_code_length ||
      id.max_guesses < Settings::min_guesses || id.max_guesses > Settings::max_guesses_allowed) {
    return IdFault::range;
  }
  std::string_view rest = text.substr(second + 1);
  const std::size_t third = dash_at(rest, 0);
  if (third != std::string_view::npos) {
    if (!read_variant(rest.substr(0, third), id.variant)) {
      return IdFault::variant;
    }
    rest = rest.substr(third + 1);
  }
  state_text = rest;
  if (rest.size() != state_characters + 1) {
    return IdFault::length;
  }
  // The check is worked out as the characters are read.
  int interim = combined(combined(0, id.code_length), id.max_guesses);
  if (!id.variant.is_default()) {
    interim = combined(interim, id.variant.number());
  }
  std::uint64_t state = 0;
  int least = 0;
  for (std::size_t i = 0; i < state_characters; ++i) {
    const int value = value_of(rest[i]);
    least = std::min(least, value);
    // A character that is none counts as some value here: it is refused
    // below, whatever the check.
    interim = combined(interim, value & (radix - 1));
    state = state * radix + static_cast<std::uint64_t>(value & (radix - 1));
  }
  const int check = value_of(rest[state_characters]);
  if (std::min(least, check) < 0) {
    // The first character that is none, for the message.
    bad_at = 0;
    while (value_of(rest[bad_at]) >= 0) {
      ++bad_at;
    }
    return IdFault::character;
  }
  if (check != times_two(interim)) {
    return IdFault::check;
  }
  if (state < MinimalStandardEngine::min_output || state > MinimalStandardEngine::max_output) {
    return IdFault::state;
  }
  id.state = static_cast<std::uint32_t>(state);
  return IdFault::none;
}

}  // namespace

std::optional<GameId> parse_game_id(std::string_view text, std::string& error) {
  GameId id;
  std::string_view rest;
  std::size_t bad_at = 0;
  switch (read_id(text, id, rest, bad_at)) {
    case IdFault::none:
      return id;
    case IdFault::shape:
      error = fill(tr("a game ID reads like 4-10-{1}"), {format_game_id(GameId{}).substr(5)});
      break;
    case IdFault::range:
      error = tr("its pegs must be 4 to 6 and its turns 1 to 15");
      break;
    case IdFault::variant:
      error = fill(tr("its colors must be 2 to 8, then N for no repeats and B for blanks, as in 4-10-8NB-{1}"),
                   {format_game_id(GameId{}).substr(5)});
      break;
    case IdFault::length:
      error = fill(tr("it must end in {1} characters"), {std::to_string(state_characters + 1)});
      break;
    case IdFault::character:
      error = fill(tr("'{1}' is not a character of game IDs"), {visible_text(rest.substr(bad_at, 1))});
      break;
    case IdFault::check: {
      std::string state_values;
      for (std::size_t j = 0; j < state_characters; ++j) {
        state_values += static_cast<char>(value_of(rest[j]));
      }
      const char check = static_cast<char>(value_of(rest[state_characters]));
      const bool earlier = id.variant.is_default() && check == earlier_check_value(check_input(id, state_values));
      error = earlier ? tr("it is mistyped, or made by an earlier version of the game, whose IDs are not played any "
                           "more: its check character does not match")
                      : tr("it is mistyped: its check character does not match");
      break;
    }
    case IdFault::state:
      error = tr("it names no game");
      break;
  }
  return std::nullopt;
}

std::optional<GameId> read_game_id(std::string_view text) {
  GameId id;
  std::string_view rest;
  std::size_t bad_at = 0;
  return read_id(text, id, rest, bad_at) == IdFault::none ? std::optional<GameId>(id) : std::nullopt;
}

std::uint32_t daily_seed(int year, int month, int day, int code_length, int max_guesses,
                         const Variant& variant) {
  // FNV-1a over the date and the setting; the first game's variant adds
  // nothing, so that its days keep their codes.
  std::uint32_t hash = 2166136261U;
  const auto add = [&hash](int part) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= static_cast<std::uint32_t>(part >> (8 * byte)) & 0xFFU;
      hash *= 16777619U;
    }
  };
  for (int part : {year, month, day, code_length, max_guesses}) {
    add(part);
  }
  if (!variant.is_default()) {
    add(variant.colours);
    add(variant.flags());
  }
  // A state the engine can hold.
  return 1U + hash % (MinimalStandardEngine::max_output);
}
