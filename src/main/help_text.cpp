/*
 * Builds the whole help in memory and writes it to standard output at the end. The option rows
 * come from the option table, so a row added there shows up here by itself; the rows for colour
 * keys, blanks and notes follow the variant passed in. These rows go through one helper that sets
 * them in columns. The rest is text laid out by hand inside translated strings, which has to be
 * kept in line with those columns.
 */
#include <cstdio>
#include <string>

#include "colour_words.h"
#include "translation.h"
#include "colours.h"
#include "help_words.h"
#include "key_lines.h"
#include "option_table.h"
#include "options.h"

namespace {

// A line of the key table, in the help's columns.
void add_key_lines(std::string& help, const std::string& keys, const std::string& text) {
  // The hand-set text below keeps to 77 columns too, so a new width here means changing that text
  // as well. A long entry may come back as several lines, each given its line end here.
  for (const std::string& line : key_lines(keys, text, 21, 77)) {
    help += line + "\n";
  }
}

// The options' part of the help, one row of the table each.
std::string options_help() {
  std::string help;
  for (const OptionInfo& option : option_table()) {
    // A row with letter g, name guesses and value N becomes "-g, --guesses=N". Without a letter,
    // two blanks stand for "-g" and two for the comma, so the long names line up.
    std::string names = option.letter != 0 ? std::string("-") + option.letter : "  ";
    if (option.name != nullptr) {
      // A word that may be left out is shown in brackets, as "[=WORD]". Such a row must have a
      // value, since only the other kinds are tested for null.
      names += std::string(option.letter != 0 ? ", " : "  ") + "--" + option.name +
               (option.kind == OptionInfo::Kind::optional_word ? std::string("[=") + option.value + "]"
                : option.value != nullptr                     ? std::string("=") + option.value
                                                              : "");
    }
    add_key_lines(help, names, tr(option.text));
  }
  return help;
}

}  // namespace

void print_help(const Variant& variant) {
  std::string keys;
  // Indexes 6 and 7 are the seventh and eighth colours, the two that --colors=8 adds, so the order
  // of the colours matters here.
  const ColourWords& cyan = words_of(colours[6]);
  const ColourWords& orange = words_of(colours[7]);
  // TRANSLATORS: {1} and {3} are colours' names, {2} and {4} their keys.
  const std::string more = fill(tr(" (--colors=8 adds {1} {2} and {3} {4})"),
                                {cyan.name, std::string(1, cyan.key), orange.name, std::string(1, orange.key)});
  // The pointer to --colors=8 is left out once the variant has every colour.
  add_key_lines(keys, colour_keys(variant.colours),
                fill(tr("{1} in the current field"), {colour_names(variant.colours)}) +
                    (variant.colours < Variant::max_colours ? more : ""));
  if (variant.blanks) {
    add_key_lines(keys, tr("Space"), tr("an empty field: with --blanks, a hole of the code may be empty"));
  }
  // Kept apart from the keys above because these rows come later, after the one for the help key.
  std::string hint;
  add_key_lines(hint, "h", fill(tr("a hint: {1}"), {help_words::hint()}));
  add_key_lines(hint, "l", help_words::possible_list());
  std::string notes;
  add_key_lines(notes, colour_keys(variant.colours, KeyCase::capital),
                tr("note a color in the legend: ruled out (small letters), in the code (a star), then no note"));
  // TRANSLATORS: the help's parts, each line at most 77 columns, the
  // keys' words from column 23.
  const std::string help =
      std::string(tr("Kolorwright: break a hidden code of colored pegs in the terminal.\n"
                     "\n"
                     "usage: kolorwright [-c code_length] [-g guesses]\n"
                     "\n"
                     "Options:\n")) +
      options_help() + "\n" + tr("Keys, while a guess is typed:\n") + keys +
      tr("  Left, Right          move between the fields\n"
         "  Home, End            move to the first or the last field\n"
         "  Backspace, Delete    clear the field before the cursor\n"
         "  Enter                with --confirm, take the guess once it is whole\n") +
      notes + tr("  ? or F1              the help: the keys, the marks and the settings\n") + hint +
      tr("  Ctrl-L               paint the screen anew\n"
         "  q                    leave the game, once you say yes; with a guess\n"
         "                       taken, s saves the round for the next start and g\n"
         "                       gives it up: it counts as left, played, not won\n"
         "  Ctrl-C               leave at once; the round in play stays saved\n") +
      tr("The guess is taken when the cursor passes the last field. After a round,\n"
         "Enter or y plays another. When the game ends, by the answer no or by q,\n"
         "an analysis of every round is printed: each turn with its marks, the codes\n"
         "still possible after it and whether it fitted the marks before, then the\n"
         "code and the turns the solver needs for it.\n") +
      "\n" +
      tr("Environment:\n"
         "  NO_COLOR             when set and not empty, play without colors\n"
         "  COLORFGBG            the terminal's colors, as some terminals set it;\n"
         "                       a light background chooses the light theme\n"
         "  TMUX, STY            inside tmux or GNU screen, --copy is sent as it takes it;\n"
         "                       inside both, as the innermost one takes it\n"
         "  TERM                 the type of the terminal\n"
         "  XDG_DATA_HOME        where the rounds are kept: kolorwright/rounds in it,\n"
         "                       or in ~/.local/share when it is unset or relative\n"
         "  XDG_CONFIG_HOME      where the settings are: kolorwright/config in it, or\n"
         "                       in ~/.config; one option a line, such as\n"
         "                       \"guesses = 12\" or \"letters\"; the command line\n"
         "                       overrides it\n");
  // fputs takes the text as it is, so a percent sign in a translation does no harm.
  std::fputs(help.c_str(), stdout);
  std::fflush(stdout);
}

