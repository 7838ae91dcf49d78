#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <getopt.h>

// Every option once: its names, its argument, its line in --help, whether
// the settings file takes it, and what the completion offers for its
// value. The parser's table, the help, the settings file's names and the
// completion all follow this one.
struct OptionInfo {
  // The value getopt returns for it: its letter, or one of these above
  // any byte.
  enum Id {
    code_length = 'c', guesses = 'g', game = 'i', usage = 'h',
    letters = 256, no_letters, colour, help, version, statistics, hard, no_hard, daily, share_only, confirm,
    no_confirm, theme, copy, no_copy, no_config, plain, colours, no_repeats, repeats, blanks, no_blanks, reset,
    yes, history, maker, versus, mouse, no_mouse, learn, share, saved, discard
  };
  // What the settings file reads its value as; a value that may be left
  // out is for the command line alone.
  enum class Kind { switch_option, number, word, optional_word };

  const char* name;  // the long name; nullptr for -h, which has none
  char letter;  // the short name, or 0
  Id id;
  Kind kind;
  const char* value;  // what --help calls the value, such as "N"
  const char* text;  // its line in the help, wrapped there to the column
  bool in_settings;  // the settings file may hold it
  // The words the completion offers for the value: nullptr for none to
  // offer, "" for a value that is typed whole (a game ID).
  const char* completions;
};

const std::vector<OptionInfo>& option_table();

// The table as getopt_long takes it, ended by the all-zero entry; and the
// short options' string.
const struct option* long_options();
const char* short_options();
