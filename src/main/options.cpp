#include "options.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <getopt.h>
#include <unistd.h>

#include "colour_words.h"
#include "key_lines.h"
#include "visible_text.h"

namespace {

// Above the range is its top; below it, the default.
int within(int value, int lowest, int highest, int fallback) {
  if (value > highest) {
    return highest;
  }
  return value < lowest ? fallback : value;
}

int clamp_code_length(int value) {
  return within(value, Settings::min_code_length, Settings::max_code_length, Settings::default_code_length);
}

int clamp_guesses(int value) {
  return within(value, Settings::min_guesses, Settings::max_guesses_allowed, Settings::default_guesses);
}

int clamp_colours(int value) {
  return within(value, Variant::min_colours, Variant::max_colours, Variant::default_colours);
}

// A line of the key table, in the help's columns.
void add_key_lines(std::string& help, const std::string& keys, const std::string& text) {
  for (const std::string& line : key_lines(keys, text, 21, 77)) {
    help += line + "\n";
  }
}

// What getopt would say, worded as it words it, with what the user typed
// made visible: it is outside text. Only a missing argument ends its
// element, so that element is then the one to name; an unknown long option
// leaves no option character, and an argument to a switch leaves the
// switch's own.
std::string getopt_diagnostic(int option, int unknown, const char* element, const struct option* long_options) {
  const std::string typed = element == nullptr ? "" : element;
  const std::string name = typed.substr(0, typed.find('='));
  const bool is_long = typed.compare(0, 2, "--") == 0;
  const std::string letter = visible_text(std::string(1, static_cast<char>(unknown)));
  if (option == ':') {
    return is_long ? "option '" + visible_text(name) + "' requires an argument"
                   : "option requires an argument -- '" + letter + "'";
  }
  if (unknown > 0 && unknown < 0x100) {
    return "invalid option -- '" + letter + "'";
  }
  if (unknown != 0) {
    return "option '" + visible_text(name) + "' doesn't allow an argument";
  }
  int matches = 0;
  for (const struct option* known = long_options; known->name != nullptr; ++known) {
    matches += name.size() > 2 && std::string(known->name).compare(0, name.size() - 2, name, 2) == 0 ? 1 : 0;
  }
  return matches > 1 ? "option '" + visible_text(name) + "' is ambiguous"
                     : "unrecognized option '" + visible_text(typed) + "'";
}

template <typename Choice>
struct Word {
  const char* text;
  Choice choice;
};

constexpr Word<ColourChoice> colour_words[] = {
    {"never", ColourChoice::never}, {"auto", ColourChoice::automatic}, {"always", ColourChoice::always}};
constexpr Word<ThemeChoice> theme_words[] = {
    {"dark", ThemeChoice::dark}, {"light", ThemeChoice::light}, {"auto", ThemeChoice::automatic}};

// The choice an option's word names; false, with what it takes, for any
// other word.
template <typename Choice, std::size_t count>
bool read_word(const char* option, const std::string& text, const Word<Choice> (&words)[count], Choice& choice,
               std::string& message) {
  std::string takes;
  for (std::size_t i = 0; i < count; ++i) {
    if (text == words[i].text) {
      choice = words[i].choice;
      return true;
    }
    takes += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(words[i].text);
  }
  message = std::string(option) + " takes " + takes + ", not '" + visible_text(text) + "'";
  return false;
}

}  // namespace

int read_option_value(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) {
    return INT_MAX;
  }
  if (value < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

void print_usage() {
  std::fputs("usage: kolorwright [-c code_length] [-g guesses]\n", stderr);
  std::fflush(stderr);
}

void print_help(const Variant& variant) {
  std::string keys;
  add_key_lines(keys, colour_keys(variant.colours, false),
                colour_names(variant.colours) + " in the current field" +
                    (variant.colours < Variant::max_colours ? " (--colors=8 adds cyan c and orange o)" : ""));
  if (variant.blanks) {
    add_key_lines(keys, "Space", "an empty field: with --blanks, a hole of the code may be empty");
  }
  std::string notes;
  add_key_lines(notes, colour_keys(variant.colours, true),
                "note a color in the legend: ruled out (small letters), in the code (a star), then no note");
  std::printf(
      "Kolorwright: break a hidden code of colored pegs in the terminal.\n"
      "\n"
      "usage: kolorwright [-c code_length] [-g guesses]\n"
      "\n"
      "Options:\n"
      "  -c, --code-length=N  pegs in the code, 4 to 6 (default 4); above 6 is 6,\n"
      "                       below 4 is the default\n"
      "  -g, --guesses=N      turns in a round, 1 to 15 (default 10); above 15 is\n"
      "                       15, below 1 is the default\n"
      "      --colors=N       colors in play, 2 to 8 (default 6): cyan and\n"
      "                       orange after the six; above 8 is 8, below 2 the\n"
      "                       default\n"
      "      --no-repeats     the code holds no color twice (it needs as many\n"
      "                       colors as pegs); guesses still may\n"
      "      --blanks         a hole of the code may be empty, and an empty\n"
      "                       field of a guess is a guess of empty\n"
      "  -i, --game=ID        play the rounds of a game ID, such as 4-10-0000001R;\n"
      "                       every round shows its own, and the end repeats it\n"
      "      --daily          play the code of the day for the pegs, turns and\n"
      "                       variant\n"
      "      --share-only     at the end, print only the marks of each round, to\n"
      "                       share without giving the code away\n"
      "      --hard           a guess that contradicts the marks of an earlier\n"
      "                       turn is not taken\n"
      "      --letters        show each peg's initial, and marks of two shapes,\n"
      "                       in color too\n"
      "      --color=WHEN     use colors: auto (the default, no colors when\n"
      "                       NO_COLOR is set), always (even then) or never\n"
      "      --theme=WHICH    dark, light or auto (the default: light when\n"
      "                       COLORFGBG names a light background); the light\n"
      "                       theme draws white and yellow on black\n"
      "      --confirm        a whole guess waits for Enter, still to edit\n"
      "      --copy           at the end, put the share blocks on the terminal's\n"
      "                       clipboard too (OSC 52, through tmux and screen)\n"
      "      --plain          play line by line, with no screen: for screen\n"
      "                       readers, pipes and terminals such as TERM=dumb\n"
      "      --no-config      leave the settings file aside\n"
      "      --stats          print the statistics of the rounds played (of the\n"
      "                       setting given with -c, -g, --hard, --daily or the\n"
      "                       variant options) and exit\n"
      "  -h                   print the usage line and exit with status 1\n"
      "      --help           print this help and exit\n"
      "      --version        print the version and exit\n"
      "\n"
      "Keys, while a guess is typed:\n"
      "%s"
      "  Left, Right          move between the fields\n"
      "  Home, End            move to the first or the last field\n"
      "  Backspace, Delete    clear the field before the cursor\n"
      "  Enter                with --confirm, take the guess once it is whole\n"
      "%s"
      "  ? or F1              the help: the keys, the marks and the settings\n"
      "  h                    a hint: how many codes are still possible, and a\n"
      "                       guess to try (the round then counts as assisted)\n"
      "  Ctrl-L               paint the screen anew\n"
      "  q                    leave the game, once you say yes; a round with a\n"
      "                       guess taken then counts as left: played, not won\n"
      "  Ctrl-C               leave at once\n"
      "The guess is taken when the cursor passes the last field. After a round,\n"
      "Enter or y plays another. When the game ends, by the answer no or by q,\n"
      "an analysis of every round is printed: each turn with its marks, the codes\n"
      "still possible after it and whether it fitted the marks before, then the\n"
      "code and the turns the solver needs for it.\n"
      "\n"
      "Environment:\n"
      "  NO_COLOR             when set and not empty, play without colors\n"
      "  COLORFGBG            the terminal's colors, as some terminals set it;\n"
      "                       a light background chooses the light theme\n"
      "  TMUX, STY            inside tmux or GNU screen, --copy is wrapped for it\n"
      "  TERM                 the type of the terminal\n"
      "  XDG_DATA_HOME        where the rounds are kept: kolorwright/rounds in it,\n"
      "                       or in ~/.local/share when it is unset or relative\n"
      "  XDG_CONFIG_HOME      where the settings are: kolorwright/config in it, or\n"
      "                       in ~/.config; one option a line, such as\n"
      "                       \"guesses = 12\" or \"letters\"; the command line\n"
      "                       overrides it\n",
      keys.c_str(), notes.c_str());
  std::fflush(stdout);
}

void print_version() {
  std::fputs("kolorwright " KOLORWRIGHT_VERSION "\n", stdout);
  std::fflush(stdout);
}

CommandLine parse_command_line(int argc, char** argv, const CommandLine& base) {
  enum LongOnly {
    letters = 256, colour, help, version, statistics, hard, daily, share_only, confirm, theme, copy, no_config,
    plain, colours, no_repeats, blanks
  };
  static const option long_options[] = {
      {"code-length", required_argument, nullptr, 'c'},
      {"guesses", required_argument, nullptr, 'g'},
      {"letters", no_argument, nullptr, letters},
      {"color", required_argument, nullptr, colour},
      {"help", no_argument, nullptr, help},
      {"version", no_argument, nullptr, version},
      {"stats", no_argument, nullptr, statistics},
      {"hard", no_argument, nullptr, hard},
      {"game", required_argument, nullptr, 'i'},
      {"daily", no_argument, nullptr, daily},
      {"share-only", no_argument, nullptr, share_only},
      {"confirm", no_argument, nullptr, confirm},
      {"theme", required_argument, nullptr, theme},
      {"copy", no_argument, nullptr, copy},
      {"no-config", no_argument, nullptr, no_config},
      {"plain", no_argument, nullptr, plain},
      {"colors", required_argument, nullptr, colours},
      {"no-repeats", no_argument, nullptr, no_repeats},
      {"blanks", no_argument, nullptr, blanks},
      {nullptr, 0, nullptr, 0},
  };
  // The settings file's choices, overridden by what is given here.
  CommandLine result;
  result.settings = base.settings;
  result.look = base.look;
  result.preferences = base.preferences;
  result.copy = base.copy;
  bool wants_statistics = false;
  int option = 0;
  // Its diagnostics are ours to print, with what the user typed made visible;
  // and every call scans afresh.
  opterr = 0;
  optind = 0;
  while ((option = getopt_long(argc, argv, ":c:g:hi:", long_options, nullptr)) != -1) {
    switch (option) {
      case 'c':
        result.settings.code_length = read_option_value(optarg);
        result.code_length_given = true;
        break;
      case 'g':
        result.settings.max_guesses = read_option_value(optarg);
        result.guesses_given = true;
        break;
      case colours:
        result.settings.variant.colours = read_option_value(optarg);
        result.variant_given = true;
        break;
      case no_repeats:
        result.settings.variant.no_repeats = true;
        result.variant_given = true;
        break;
      case blanks:
        result.settings.variant.blanks = true;
        result.variant_given = true;
        break;
      case statistics:
        wants_statistics = true;
        break;
      case hard:
        result.settings.hard = true;
        result.hard_given = true;
        break;
      case 'i': {
        std::string why;
        result.game = parse_game_id(optarg, why);
        if (!result.game) {
          result.outcome = CommandLine::Outcome::usage_error;
          result.message = "'" + visible_text(optarg) + "' is not a game ID: " + why;
          return result;
        }
        break;
      }
      case daily:
        result.daily = true;
        break;
      case share_only:
        result.share_only = true;
        break;
      case confirm:
        result.preferences.confirm = true;
        break;
      case copy:
        result.copy = true;
        break;
      case no_config:
        // Seen before the file would be read.
        break;
      case plain:
        result.plain = true;
        break;
      case theme:
        if (!read_word("--theme", optarg, theme_words, result.look.theme, result.message)) {
          result.outcome = CommandLine::Outcome::usage_error;
          return result;
        }
        break;
      case letters:
        result.look.letters = true;
        break;
      case colour:
        if (!read_word("--color", optarg, colour_words, result.look.colour, result.message)) {
          result.outcome = CommandLine::Outcome::usage_error;
          return result;
        }
        break;
      case help:
        result.outcome = CommandLine::Outcome::help;
        return result;
      case version:
        result.outcome = CommandLine::Outcome::version;
        return result;
      case 'h':
        result.outcome = CommandLine::Outcome::usage_error;
        return result;
      default:
        // No later argument is read.
        result.outcome = CommandLine::Outcome::usage_error;
        result.message = getopt_diagnostic(option, optopt, argv[optind - 1], long_options);
        return result;
    }
  }
  result.settings.code_length = clamp_code_length(result.settings.code_length);
  result.settings.max_guesses = clamp_guesses(result.settings.max_guesses);
  result.settings.variant.colours = clamp_colours(result.settings.variant.colours);
  if (result.game) {
    // The ID names the setting; an option may only agree with it.
    const std::string id = format_game_id(*result.game);
    if (result.code_length_given && result.settings.code_length != result.game->code_length) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = "game " + id + " has " + std::to_string(result.game->code_length) + " pegs, not " +
                       std::to_string(result.settings.code_length);
      return result;
    }
    if (result.guesses_given && result.settings.max_guesses != result.game->max_guesses) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = "game " + id + " has " + std::to_string(result.game->max_guesses) +
                       (result.game->max_guesses == 1 ? " turn, not " : " turns, not ") +
                       std::to_string(result.settings.max_guesses);
      return result;
    }
    if (result.variant_given && result.settings.variant != result.game->variant) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = "game " + id + " is played with " + result.game->variant.description() + ", not " +
                       result.settings.variant.description();
      return result;
    }
    if (result.daily) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = "--game and --daily name different codes; give one of them";
      return result;
    }
    result.settings.code_length = result.game->code_length;
    result.settings.max_guesses = result.game->max_guesses;
    result.settings.variant = result.game->variant;
  }
  if (wants_statistics) {
    result.outcome = CommandLine::Outcome::statistics;
    return result;
  }
  const Variant& variant = result.settings.variant;
  if (variant.no_repeats && variant.colours < result.settings.code_length) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = "a code of " + std::to_string(result.settings.code_length) + " pegs without repeats needs " +
                     std::to_string(result.settings.code_length) + " colors or more, not " +
                     std::to_string(variant.colours);
  }
  return result;
}
