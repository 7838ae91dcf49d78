/*
 * Keeps one list of the command line options and turns it into the two forms getopt_long reads: an
 * array of long options and a string of short letters. Each form is built from the list on its
 * first request and then kept in a function static, so the pointers handed out stay good until the
 * program ends. Some pointers in the list lead into strings built just before it from the ranges
 * of Settings and Variant, so the order of the definitions matters. A new entry reaches both forms
 * by itself, but parse_command_line needs a case for its id.
 */
#include "option_table.h"

#include "settings.h"
#include "translation.h"

namespace {

using Kind = OptionInfo::Kind;

// The numbers a range of Settings allows, as the completion offers them.
std::string numbers_from(int lowest, int highest) {
  // The space goes in front of each number but the first, so the list has none at either end: 4
  // and 6 give "4 5 6". A lowest above the highest gives an empty string.
  std::string words;
  for (int number = lowest; number <= highest; ++number) {
    words += (number == lowest ? "" : " ") + std::to_string(number);
  }
  return words;
}

// These strings own the characters the table points to through c_str(). Objects at namespace scope
// are set up in the order they stand in the file, so the three must stay above the table.
const std::string code_lengths = numbers_from(Settings::min_code_length, Settings::max_code_length);
const std::string guess_counts = numbers_from(Settings::min_guesses, Settings::max_guesses_allowed);
const std::string colour_counts = numbers_from(Variant::min_colours, Variant::max_colours);

// An option with a letter has that letter as its id too, so getopt_long returns the same number
// for -c and --code-length and one case serves both. Words listed for completion, such as "auto
// always never", are also spelled in the parser's word arrays, and a change to one needs the
// other.
const std::vector<OptionInfo> table = {
    {"code-length", 'c', OptionInfo::code_length, Kind::number, "N",
     N_("pegs in the code, 4 to 6 (default 4); above 6 is 6, below 4 is the default"), true,
     code_lengths.c_str()},
    {"guesses", 'g', OptionInfo::guesses, Kind::number, "N",
     N_("turns in a round, 1 to 15 (default 10); above 15 is 15, below 1 is the default"), true,
     guess_counts.c_str()},
    {"colors", 0, OptionInfo::colours, Kind::number, "N",
     N_("colors in play, 2 to 8 (default 6): cyan and orange after the six; above 8 is 8, below 2 the default"), true,
     colour_counts.c_str()},
    {"no-repeats", 0, OptionInfo::no_repeats, Kind::switch_option, nullptr,
     N_("the code holds no color twice (it needs as many colors as pegs); guesses still may"), true, nullptr},
    {"repeats", 0, OptionInfo::repeats, Kind::switch_option, nullptr, N_("a color may stand twice in the code (the default)"),
     true, nullptr},
    {"blanks", 0, OptionInfo::blanks, Kind::switch_option, nullptr,
     N_("a hole of the code may be empty, and an empty field of a guess is a guess of empty"), true, nullptr},
    {"no-blanks", 0, OptionInfo::no_blanks, Kind::switch_option, nullptr, N_("every hole of the code holds a peg (the default)"),
     true, nullptr},
    {"game", 'i', OptionInfo::game, Kind::word, "ID",
     N_("play the rounds of a game ID, such as 4-10-0000001R; every round shows its own, and the end repeats it"), false,
     ""},
    {"daily", 0, OptionInfo::daily, Kind::optional_word, "DAY",
     N_("play the code of the day for the pegs, turns and variant; with a date (2026-12-01) or the days back (-3), "
     "that day's code, played later"),
     false, ""},
    {"maker", 0, OptionInfo::maker, Kind::switch_option, nullptr,
     N_("the other side of the board: think of a code, and the solver breaks it while you mark its guesses"), false,
     nullptr},
    {"learn", 0, OptionInfo::learn, Kind::switch_option, nullptr,
     N_("start with a short guided lesson: the keys one at a time, and after each guess its marks in words"), false,
     nullptr},
    {"versus", 0, OptionInfo::versus, Kind::optional_word, "N",
     N_("two players at one terminal: a match of N rounds (default 4, an even number), each making a code that the "
     "other breaks"),
     false, ""},
    {"share-only", 0, OptionInfo::share_only, Kind::switch_option, nullptr,
     N_("at the end, print only the marks of each round, to share without giving the code away"), false, nullptr},
    {"share", 0, OptionInfo::share, Kind::word, "FORM",
     N_("the share blocks' marks: marks (the default), as symbols, or words, a sentence a turn for screen readers and "
     "for eyes that cannot tell the symbols apart; the game ID and the marks are the same in both"),
     true, "marks words"},
    {"hard", 0, OptionInfo::hard, Kind::switch_option, nullptr,
     N_("a guess that contradicts the marks of an earlier turn is not taken"), true, nullptr},
    {"no-hard", 0, OptionInfo::no_hard, Kind::switch_option, nullptr, N_("every guess is taken (the default)"), true,
     nullptr},
    {"letters", 0, OptionInfo::letters, Kind::switch_option, nullptr,
     N_("show each peg's initial, and marks of two shapes, in color too"), true, nullptr},
    {"no-letters", 0, OptionInfo::no_letters, Kind::switch_option, nullptr,
     N_("pegs and marks as X, told apart by color (the default)"), true, nullptr},
    {"color", 0, OptionInfo::colour, Kind::word, "WHEN",
     N_("use colors: auto (the default, no colors when NO_COLOR is set), always (even then) or never"), true,
     "auto always never"},
    {"theme", 0, OptionInfo::theme, Kind::word, "WHICH",
     N_("dark, light, auto (the default: light when COLORFGBG names a light background) or colorblind; the light "
     "theme draws white and yellow on black; colorblind, colors that stay apart in every common kind of color "
     "blindness, where the terminal has 256 (elsewhere letters)"),
     true, "auto dark light colorblind"},
    {"confirm", 0, OptionInfo::confirm, Kind::switch_option, nullptr, N_("a whole guess waits for Enter, still to edit"),
     true, nullptr},
    {"no-confirm", 0, OptionInfo::no_confirm, Kind::switch_option, nullptr,
     N_("a guess is taken as its last field is filled (the default)"), true, nullptr},
    {"mouse", 0, OptionInfo::mouse, Kind::switch_option, nullptr,
     N_("clicks type a color of the legend, move to a field and answer a question, where the terminal reports a "
     "mouse (the default); Shift with the mouse still selects text in most terminals"),
     true, nullptr},
    {"no-mouse", 0, OptionInfo::no_mouse, Kind::switch_option, nullptr,
     N_("leave the mouse to the terminal, for selecting text"), true, nullptr},
    {"copy", 0, OptionInfo::copy, Kind::switch_option, nullptr,
     N_("at the end, put the share blocks on the terminal's clipboard too (OSC 52, through tmux and screen)"), true,
     nullptr},
    {"no-copy", 0, OptionInfo::no_copy, Kind::switch_option, nullptr, N_("leave the clipboard alone (the default)"), true,
     nullptr},
    {"plain", 0, OptionInfo::plain, Kind::switch_option, nullptr,
     N_("play line by line, with no screen: for screen readers, pipes and terminals such as TERM=dumb"), false, nullptr},
    {"no-config", 0, OptionInfo::no_config, Kind::switch_option, nullptr, N_("leave the settings file aside"), false,
     nullptr},
    {"stats", 0, OptionInfo::statistics, Kind::switch_option, nullptr,
     N_("print the statistics of the rounds played (of the setting given with -c, -g, --hard, --daily or the variant "
     "options) and exit"),
     false, nullptr},
    {"reset", 0, OptionInfo::reset, Kind::switch_option, nullptr,
     N_("with --stats: ask, then move the log aside to a dated file beside it, so that the figures start from zero; "
     "nothing is deleted"),
     false, nullptr},
    {"yes", 0, OptionInfo::yes, Kind::switch_option, nullptr,
     N_("with --reset or --discard: do it without asking, as where there is no terminal to ask on"), false, nullptr},
    {"saved", 0, OptionInfo::saved, Kind::switch_option, nullptr,
     N_("list the rounds in play, saved for later, of every setting, newest first, each with how to go on with it, "
     "and exit"),
     false, nullptr},
    {"discard", 0, OptionInfo::discard, Kind::word, "ID",
     N_("with --saved: ask, then give up the round in play of that game ID, which counts as left"), false, ""},
    {"history", 0, OptionInfo::history, Kind::optional_word, "N",
     N_("list the rounds played, newest first, and exit; with N (1 is the newest) or a game ID, show that round's "
     "turns and analysis"),
     false, ""},
    {nullptr, 'h', OptionInfo::usage, Kind::switch_option, nullptr, N_("print the usage line and exit with status 1"),
     false, nullptr},
    {"help", 0, OptionInfo::help, Kind::switch_option, nullptr, N_("print this help and exit"), false, nullptr},
    {"version", 0, OptionInfo::version, Kind::switch_option, nullptr, N_("print the version and exit"), false, nullptr},
};

}  // namespace

// Hands out the table itself, not a copy. It is filled during start-up, so code that runs before
// main in another file could find it still empty.
const std::vector<OptionInfo>& option_table() { return table; }

const struct option* long_options() {
  // The lambda runs on the first call and its result is kept, so asking again at each turn of the
  // parser's loop gives the same array.
  static const std::vector<struct option> options = [] {
    std::vector<struct option> result;
    for (const OptionInfo& option : table) {
      // -h has no long name. A null name marks the end of the array for getopt_long, so letting it
      // in would hide the entries after it, --help and --version.
      if (option.name != nullptr) {
        // The optional kind is tested first because those entries have a value name as well and
        // would otherwise count as required. getopt_long takes an optional argument only when it
        // is joined by '=': --daily=-3 passes -3 on, while in --daily -3 the second word is read
        // as an option of its own.
        const int argument = option.kind == Kind::optional_word ? optional_argument
                             : option.value != nullptr          ? required_argument
                                                                : no_argument;
        // With a null flag pointer getopt_long returns the id instead of storing it. Ids without a
        // letter start at 256, so they cannot be mistaken for a letter, '?' or ':'.
        result.push_back({option.name, argument, nullptr, option.id});
      }
    }
    result.push_back({nullptr, 0, nullptr, 0});
    return result;
  }();
  return options.data();
}

const char* short_options() {
  // Its diagnostics are the parser's own to word: the leading colon.
  static const std::string letters = [] {
    // With this colon getopt returns ':' for a missing argument and '?' for other errors, and
    // getopt_diagnostic tells them apart by that. The table as it stands gives ":c:g:i:h".
    std::string result = ":";
    for (const OptionInfo& option : table) {
      if (option.letter != 0) {
        result += option.letter;
        // One colon means a required argument, which holds since no entry with a letter is of the
        // optional kind; GNU getopt would want two colons for that.
        result += option.value != nullptr ? ":" : "";
      }
    }
    return result;
  }();
  return letters.c_str();
}
