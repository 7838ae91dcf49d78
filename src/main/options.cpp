/*
 * Turns the arguments into a CommandLine in two stages: a loop over getopt_long that records what
 * was typed, then checks on how the options go together. The loop starts from the choices in base;
 * afterwards the numbers are clamped, a game ID imposes its own setting, and the outcome is
 * chosen. A mistake ends the parse at once with usage_error and a message for the caller to print.
 * Some helpers read getopt's globals optarg and optind, so they must be called before the next
 * getopt_long.
 */
#include "options.h"
#include "translation.h"

#include <climits>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <getopt.h>
#include <unistd.h>

#include "option_table.h"
#include "visible_text.h"

namespace {

// Above the range is its top; below it, the default.
int within(int value, int lowest, int highest, int fallback) {
  // With the turns' range of 1 to 15 and default 10 from the help, 40 gives 15, 7 stays 7 and both
  // 0 and -3 give 10. Pegs or turns typed without a number read as 0, below the range, and so end
  // at the default too.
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
    return is_long ? fill(tr("option '{1}' requires an argument"), {visible_text(name)})
                   : fill(tr("option requires an argument -- '{1}'"), {letter});
  }
  // A value below 256 is a letter that is not among the short options. A switch with a long name
  // has an id of 256 or more, so --help=x falls through to the next test.
  if (unknown > 0 && unknown < 0x100) {
    return fill(tr("invalid option -- '{1}'"), {letter});
  }
  if (unknown != 0) {
    return fill(tr("option '{1}' doesn't allow an argument"), {visible_text(name)});
  }
  // What is left is an unknown long name or the start of several. The loop counts the known names
  // that begin with the text after the two dashes: --no-c fits no-confirm, no-copy and no-config
  // and is ambiguous, --foo fits none.
  int matches = 0;
  for (const struct option* known = long_options; known->name != nullptr; ++known) {
    // The size test comes first: a bare "--" before an '=' would fit each name, and for a shorter
    // text size() - 2 would wrap around.
    matches += name.size() > 2 && std::string(known->name).compare(0, name.size() - 2, name, 2) == 0 ? 1 : 0;
  }
  return matches > 1 ? fill(tr("option '{1}' is ambiguous"), {visible_text(name)})
                     : fill(tr("unrecognized option '{1}'"), {visible_text(typed)});
}

template <typename Choice>
struct Word {
  const char* text;
  Choice choice;
};

constexpr Word<ColourChoice> colour_words[] = {
    {"never", ColourChoice::never}, {"auto", ColourChoice::automatic}, {"always", ColourChoice::always}};
constexpr Word<ShareForm> share_words[] = {{"marks", ShareForm::marks}, {"words", ShareForm::words}};
constexpr Word<ThemeChoice> theme_words[] = {
    {"dark", ThemeChoice::dark},
    {"light", ThemeChoice::light},
    {"auto", ThemeChoice::automatic},
    {"colorblind", ThemeChoice::colour_blind}};

// The choice an option's word names; false, with what it takes, for any
// other word.
template <typename Choice, std::size_t count>
bool read_word(const char* option, const std::string& text, const Word<Choice> (&words)[count], Choice& choice,
               std::string& message) {
  // Built up while the words fail to match, so it is complete when the message needs it. A match
  // must be exact, with no abbreviation or other case, and on failure choice keeps its value.
  std::string takes;
  for (std::size_t i = 0; i < count; ++i) {
    if (text == words[i].text) {
      choice = words[i].choice;
      return true;
    }
    takes = i == 0 ? std::string(words[i].text)
            : i + 1 == count ? fill(tr("{1} or {2}"), {takes, words[i].text})
                             : takes + tr(", ") + words[i].text;
  }
  message = fill(tr("{1} takes {2}, not '{3}'"), {option, takes, visible_text(text)});
  return false;
}

// The day here, as the code of the day counts it.
CalendarDay local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return CalendarDay{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

// The option of the value getopt has just read, as it was typed: its
// letter, or its long name (or the start of it) up to any '='.
std::string typed_option(char** argv, char letter) {
  // A value in a word of its own is the very pointer argv[optind - 1], and the option stands one
  // before it; a joined value points into the middle of the option's own word. So --colors x looks
  // at optind - 2 and --colors=x at optind - 1. Pointers are compared here, not text.
  const char* element = argv[optind - 1] == optarg && optind >= 2 ? argv[optind - 2] : argv[optind - 1];
  const std::string typed = element;
  if (typed.compare(0, 2, "--") == 0) {
    return visible_text(typed.substr(0, typed.find('=')));
  }
  return std::string("-") + letter;
}

// The option's value as a number, or a message that names what was typed.
bool read_number(char** argv, char letter, int& value, std::string& message) {
  // optarg must not be null, which --colors ensures by requiring its argument and --versus by
  // testing first. On failure value is left as it was.
  if (const std::optional<int> number = read_option_value(optarg)) {
    value = *number;
    return true;
  }
  message = fill(tr("{1} takes a number, not '{2}'"), {typed_option(argv, letter), visible_text(optarg)});
  return false;
}

}  // namespace

int read_leading_number(const char* text) {
  // strtol stops at the limits of long, and where long is wider than int the two tests below stop
  // at those of int. A plain cast would typically turn 4294967300 into 4, a proper number of pegs,
  // instead of a value that is clamped to the top.
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) {
    return INT_MAX;
  }
  if (value < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

std::optional<int> read_option_value(const char* text) {
  // As strtol reads it, but whole: the digits must end the value.
  char* end = nullptr;
  std::strtol(text, &end, 10);
  // end stays at the start when there are no digits, as in "" or "x", and stops short of the
  // terminator in "6x" or "6 "; " +6" passes as 6.
  if (end == text || *end != '\0') {
    return std::nullopt;
  }
  return read_leading_number(text);
}

void print_usage() {
  std::fputs(tr("usage: kolorwright [-c code_length] [-g guesses]\n"), stderr);
  std::fflush(stderr);
}

void print_version() {
  std::fputs("kolorwright " KOLORWRIGHT_VERSION "\n", stdout);
  std::fflush(stdout);
}

CommandLine parse_command_line(int argc, char** argv, const CommandLine& base) {
  // The settings file's choices, overridden by what is given here.
  CommandLine result;
  // These five are carried over; the outcome and the given flags start fresh, so a flag tells of
  // this command line and not of base.
  result.settings = base.settings;
  result.look = base.look;
  result.preferences = base.preferences;
  result.copy = base.copy;
  result.share_form = base.share_form;
  // Requests for a report or for help are just noted in the loop, because which of them wins
  // depends on options that can come later.
  bool wants_statistics = false;
  bool wants_history = false;
  bool wants_saved = false;
  bool wants_help = false;
  bool wants_version = false;
  const auto refuse = [&result]() -> CommandLine& {
    result.outcome = CommandLine::Outcome::usage_error;
    return result;
  };
  int option = 0;
  // Its diagnostics are ours to print, with what the user typed made visible;
  // and every call scans afresh.
  opterr = 0;
  // In GNU getopt 0 rather than 1 also clears the hidden state, such as the place reached within a
  // group of short letters.
  optind = 0;
  while ((option = getopt_long(argc, argv, short_options(), long_options(), nullptr)) != -1) {
    switch (option) {
      case 'c':
        // The pegs and the turns are read as atoi reads them: what is no
        // number falls back to the default, as every clamped value does.
        result.settings.code_length = read_leading_number(optarg);
        result.code_length_given = true;
        break;
      case 'g':
        result.settings.max_guesses = read_leading_number(optarg);
        result.guesses_given = true;
        break;
      case OptionInfo::colours:
        if (!read_number(argv, 0, result.settings.variant.colours, result.message)) {
          return refuse();
        }
        result.variant_given = result.colours_given = true;
        break;
      case OptionInfo::no_repeats:
      case OptionInfo::repeats:
        // An option and its negation share a case, so the later one on the line wins. Either
        // counts as given, even where it asks for the default.
        result.settings.variant.no_repeats = option == OptionInfo::no_repeats;
        result.variant_given = result.repeats_given = true;
        break;
      case OptionInfo::blanks:
      case OptionInfo::no_blanks:
        result.settings.variant.blanks = option == OptionInfo::blanks;
        result.variant_given = result.blanks_given = true;
        break;
      case OptionInfo::statistics:
        wants_statistics = true;
        break;
      case OptionInfo::reset:
        result.reset = true;
        break;
      case OptionInfo::yes:
        result.yes = true;
        break;
      case OptionInfo::saved:
        wants_saved = true;
        break;
      case OptionInfo::discard: {
        std::string why;
        result.discard = parse_game_id(optarg, why);
        if (!result.discard) {
          result.outcome = CommandLine::Outcome::usage_error;
          result.message = "'" + visible_text(optarg) + "' is not a game ID: " + why;
          return result;
        }
        break;
      }
      case OptionInfo::history:
        wants_history = true;
        result.history = optarg != nullptr ? optarg : "";
        break;
      case OptionInfo::hard:
      case OptionInfo::no_hard:
        // Both flags are set anew each time, so --hard --no-hard leaves hard and hard_given false
        // and no_hard_given true.
        result.settings.hard = option == OptionInfo::hard;
        result.hard_given = option == OptionInfo::hard;
        result.no_hard_given = option == OptionInfo::no_hard;
        break;
      case 'i': {
        std::string why;
        result.game = parse_game_id(optarg, why);
        if (!result.game) {
          result.outcome = CommandLine::Outcome::usage_error;
          result.message = fill(tr("'{1}' is not a game ID: {2}"), {visible_text(optarg), why});
          return result;
        }
        break;
      }
      case OptionInfo::daily:
        result.daily = true;
        result.daily_day.reset();
        if (optarg != nullptr) {
          // The clock is read once, so the reading of the day and the comparison with today agree
          // even at midnight.
          const CalendarDay today = local_today();
          result.daily_day = daily_day_of(optarg, today, result.message);
          if (!result.daily_day) {
            result.outcome = CommandLine::Outcome::usage_error;
            return result;
          }
          // Today's date is the code of the day itself.
          if (*result.daily_day == today) {
            result.daily_day.reset();
          }
        }
        break;
      case OptionInfo::learn:
        result.learn = true;
        break;
      case OptionInfo::maker:
        result.maker = true;
        break;
      case OptionInfo::versus:
        result.versus = 4;
        if (optarg != nullptr && !read_number(argv, 0, result.versus, result.message)) {
          return refuse();
        }
        // The default of 4 passes, so optarg is not null where the message uses it. The first test
        // is for 0 and negative even numbers such as -2, which the remainder alone would let
        // through.
        if (result.versus < 2 || result.versus % 2 != 0) {
          result.outcome = CommandLine::Outcome::usage_error;
          result.message = fill(tr("a match has an even number of rounds, so that each player makes as many codes as "
                                   "the other; not '{1}'"),
                                {visible_text(optarg)});
          return result;
        }
        break;
      case OptionInfo::share_only:
        result.share_only = true;
        break;
      case OptionInfo::share:
        if (!read_word("--share", optarg, share_words, result.share_form, result.message)) {
          result.outcome = CommandLine::Outcome::usage_error;
          return result;
        }
        break;
      case OptionInfo::confirm:
      case OptionInfo::no_confirm:
        result.preferences.confirm = option == OptionInfo::confirm;
        break;
      case OptionInfo::mouse:
      case OptionInfo::no_mouse:
        result.preferences.mouse = option == OptionInfo::mouse;
        break;
      case OptionInfo::copy:
      case OptionInfo::no_copy:
        result.copy = option == OptionInfo::copy;
        break;
      case OptionInfo::no_config:
        // Seen before the file would be read.
        break;
      case OptionInfo::plain:
        result.plain = true;
        break;
      case OptionInfo::theme:
        if (!read_word("--theme", optarg, theme_words, result.look.theme, result.message)) {
          result.outcome = CommandLine::Outcome::usage_error;
          return result;
        }
        break;
      case OptionInfo::letters:
      case OptionInfo::no_letters:
        result.look.letters = option == OptionInfo::letters;
        break;
      case OptionInfo::colour:
        if (!read_word("--color", optarg, colour_words, result.look.colour, result.message)) {
          result.outcome = CommandLine::Outcome::usage_error;
          return result;
        }
        break;
      case OptionInfo::help:
        // The help is of the variant the other options ask for, wherever
        // they stand.
        wants_help = true;
        break;
      case OptionInfo::version:
        wants_version = true;
        break;
      case 'h':
        result.outcome = CommandLine::Outcome::usage_error;
        return result;
      default:
        // No later argument is read.
        result.outcome = CommandLine::Outcome::usage_error;
        // Both '?' and ':' come here. After a bad letter inside a group optind has not moved on
        // yet, so this can be the element before; the diagnostic then names the letter in optopt
        // and not the element.
        result.message = getopt_diagnostic(option, optopt, argv[optind - 1], long_options());
        return result;
    }
  }
  // Numbers from base are clamped here too. This comes before the comparison with the game, so by
  // the help's range -c 9 becomes 6 and agrees with a game of 6 pegs.
  result.settings.code_length = clamp_code_length(result.settings.code_length);
  result.settings.max_guesses = clamp_guesses(result.settings.max_guesses);
  result.settings.variant.colours = clamp_colours(result.settings.variant.colours);
  if (result.game) {
    // The ID names the setting; an option may only agree with it.
    const std::string id = format_game_id(*result.game);
    // Tested only for an option that was given: a length from base gives way to the ID's without a
    // message.
    if (result.code_length_given && result.settings.code_length != result.game->code_length) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = fill(tr("game {1} has {2} pegs, not {3}"), {id, std::to_string(result.game->code_length),
                                                                  std::to_string(result.settings.code_length)});
      return result;
    }
    if (result.guesses_given && result.settings.max_guesses != result.game->max_guesses) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = fill(tr_n("game {1} has {2} turn, not {3}", "game {1} has {2} turns, not {3}",
                                 result.game->max_guesses),
                            {id, std::to_string(result.game->max_guesses), std::to_string(result.settings.max_guesses)});
      return result;
    }
    if (result.variant_given && result.settings.variant != result.game->variant) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = fill(tr("game {1} is played with {2}, not {3}"),
                            {id, result.game->variant.description(), result.settings.variant.description()});
      return result;
    }
    if (result.daily) {
      result.outcome = CommandLine::Outcome::usage_error;
      result.message = tr("--game and --daily name different codes; give one of them");
      return result;
    }
    // From here on the setting is the game's, so a help request and the last check below see its
    // variant.
    result.settings.code_length = result.game->code_length;
    result.settings.max_guesses = result.game->max_guesses;
    result.settings.variant = result.game->variant;
  }
  // Help wins over version, and both come before the checks below, so --yes --help is a request
  // for help; errors found above still come first.
  if (wants_help || wants_version) {
    result.outcome = wants_help ? CommandLine::Outcome::help : CommandLine::Outcome::version;
    return result;
  }
  // --yes may go with --reset or --discard, --reset only with --stats. Where both could be named
  // the message is about --reset: --reset --yes without --stats is told of --stats.
  if ((result.reset && !wants_statistics) || (result.yes && !result.reset && !result.discard)) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = result.yes && !result.reset
                         ? tr("--yes answers the question of --reset or --discard, and goes with one of them")
                         : tr("--reset starts the figures afresh, and goes with --stats");
    return result;
  }
  if (result.discard && !wants_saved) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = "--discard gives up a round of those --saved lists, and goes with --saved";
    return result;
  }
  if (wants_saved && (wants_statistics || wants_history)) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = std::string("--saved and ") + (wants_statistics ? "--stats" : "--history") +
                     " are two reports; ask for one of them";
    return result;
  }
  if (wants_saved) {
    result.outcome = CommandLine::Outcome::saved;
    return result;
  }
  if (wants_statistics && wants_history) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = tr("--stats and --history are two reports; ask for one of them");
    return result;
  }
  if (result.versus > 0 && (result.game || result.daily || result.maker)) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = tr("--versus plays codes the players make; it goes with neither --game, --daily nor --maker");
    return result;
  }
  if (result.learn && (result.maker || result.versus > 0)) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = std::string("--learn is a round of your own to break; it goes with neither --maker nor --versus");
    return result;
  }
  if (result.maker && (result.game || result.daily)) {
    result.outcome = CommandLine::Outcome::usage_error;
    // --game with --daily was refused above, so exactly one of them is set here and the message
    // can name it.
    result.message = fill(tr("--maker plays a code you make, and {1} names one; give one of them"),
                          {result.game ? "--game" : "--daily"});
    return result;
  }
  // The reports return before the check of colours against pegs, so statistics can be asked for a
  // setting no code could be made in.
  if (wants_statistics) {
    result.outcome = CommandLine::Outcome::statistics;
    return result;
  }
  if (wants_history) {
    result.outcome = CommandLine::Outcome::history;
    return result;
  }
  const Variant& variant = result.settings.variant;
  // Needs the final numbers, after clamping and after the game's own: with -c 6 --no-repeats
  // --colors=5, 5 is below 6 and the line is refused, while --colors=6 just passes. Without a
  // refusal the outcome is still play, its initial value.
  if (variant.no_repeats && variant.colours < result.settings.code_length) {
    result.outcome = CommandLine::Outcome::usage_error;
    result.message = fill(tr("a code of {1} pegs without repeats needs {1} colors or more, not {2}"),
                          {std::to_string(result.settings.code_length), std::to_string(variant.colours)});
  }
  return result;
}
