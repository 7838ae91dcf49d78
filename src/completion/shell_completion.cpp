/*
 * Turns a table of options into completion scripts, built as text and returned whole, with one
 * function for each shell. Each function walks the table once, in order, and appends what its
 * shell needs for an option, so the scripts keep the table's order. They share the tests on an
 * option's value and the quoting of words; zsh and fish also pass the help text through summary,
 * while bash offers names and values alone. No state is kept between calls.
 */
#include "shell_completion.h"

namespace {

using Kind = OptionInfo::Kind;

bool takes_value(const OptionInfo& option) { return option.value != nullptr; }
// A value that may be left out comes only after "=", in the same word.
bool value_optional(const OptionInfo& option) { return option.kind == Kind::optional_word; }

// Inside single quotes a shell takes every character as it stands but the
// quote itself, which closes, is escaped and opens again.
std::string single_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

}  // namespace

// The order of the steps matters: asides go first, so that a semicolon or colon inside brackets
// cannot end the clause. "marks (a; b) shown: all" loses its aside, then the doubled space, then
// all from the colon, and comes out as "marks shown".
std::string shell_completion::summary(const char* text) {
  // Asides in brackets go, then all after the first clause.
  std::string line;
  int depth = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    depth += *c == '(' ? 1 : 0;
    if (depth == 0) {
      line += *c;
    }
    // The depth falls only after the character has been tested, so a closing bracket is dropped
    // along with its aside. A stray ")" outside any aside is kept and cannot take the depth below
    // zero; a "(" that is never closed drops the rest of the text.
    depth -= *c == ')' && depth > 0 ? 1 : 0;
  }
  // An aside taken out between two words leaves two spaces. Each pass removes one space of the
  // first pair, so a run of any length shrinks to one.
  for (std::size_t space = line.find("  "); space != std::string::npos; space = line.find("  ")) {
    line.erase(space, 1);
  }
  const std::size_t end = line.find(';');
  if (end != std::string::npos) {
    line.erase(end);
  }
  // A colon ends the clause unless what comes before it only says what
  // the option goes with ("with --stats: ask, then ...").
  const std::size_t colon = line.find(':');
  if (colon != std::string::npos && line.compare(0, 5, "with ") != 0) {
    line.erase(colon);
  }
  // A cut can leave a separator at the end: "pegs, (4 to 6)" is "pegs, " by now and becomes
  // "pegs".
  while (!line.empty() && (line.back() == ' ' || line.back() == ',')) {
    line.pop_back();
  }
  return line;
}

// One pass sorts the table into three strings: the long names, the case arms that set a word list,
// and the patterns of options whose value has nothing to offer. An option without a long name
// appears in none of them.
std::string shell_completion::bash(const std::vector<OptionInfo>& table) {
  std::string values;
  std::string typed_whole;
  std::string names;
  for (const OptionInfo& option : table) {
    if (option.name == nullptr) {
      continue;
    }
    const std::string long_name = std::string("--") + option.name;
    // Only a value that must be given brings the "=" into the offered name; where it may be left
    // out, the bare name is already a whole word.
    names += (names.empty() ? "" : " ") + long_name + (takes_value(option) && !value_optional(option) ? "=" : "");
    // Null and empty completions differ: null writes no arm, so the script goes on to the option
    // names, while an empty string puts the option in the arm that offers nothing.
    if (option.completions == nullptr) {
      continue;
    }
    const std::string pattern = (option.letter != 0 ? std::string("-") + option.letter + " | " : "") + long_name;
    if (*option.completions != '\0') {
      values += "    " + pattern + ") values=" + single_quoted(option.completions) + " ;;\n";
    } else {
      typed_whole += (typed_whole.empty() ? "" : " | ") + pattern;
    }
  }
  std::string script =
      "# Bash completion for kolorwright, written from its table of options\n"
      "# at build time: its long options, and the words and numbers their\n"
      "# values take.\n"
      "\n"
      "_kolorwright() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
      "  local option=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  local prefix=\n"
      "  # Bash splits \"--color=al\" at the \"=\" into three words; where \"=\"\n"
      "  # splits no words, the reply keeps the option before it.\n"
      "  if [[ $cur == = ]]; then\n"
      "    cur=\n"
      "  elif [[ $option == = && $COMP_CWORD -ge 2 ]]; then\n"
      "    option=${COMP_WORDS[COMP_CWORD-2]}\n"
      "  elif [[ $cur == --*=* ]]; then\n"
      "    option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}\n"
      "  elif [[ $cur == -* ]]; then\n"
      "    # An option, never a value: not even of one whose value may be\n"
      "    # left out.\n"
      "    option=\n"
      "  fi\n"
      "  local values=\n"
      "  case $option in\n" +
      values;
  // With no pattern before its ")" the arm would be a syntax error in bash, so it is written only
  // when some option needs it. It returns at once, which keeps option names from being offered as
  // the value.
  if (!typed_whole.empty()) {
    script += "    " + typed_whole + ") COMPREPLY=(); return ;;\n";
  }
  script +=
      "  esac\n"
      "  if [[ -n $values ]]; then\n"
      "    COMPREPLY=($(compgen -P \"$prefix\" -W \"$values\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W " + single_quoted(names) + " -- \"$cur\"))\n"
      "    # An option that takes a value waits for it right after its \"=\".\n"
      "    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && type compopt >/dev/null 2>&1; then\n"
      "      compopt -o nospace 2>/dev/null\n"
      "    fi\n"
      "  fi\n"
      "}\n"
      "\n"
      "complete -F _kolorwright kolorwright\n";
  return script;
}

// Writes a single _arguments call with one specification for each option. The opening text ends
// without a newline because every option brings its own backslash and line break in front; only
// the end of the list gets a plain newline.
std::string shell_completion::zsh(const std::vector<OptionInfo>& table) {
  std::string script =
      "#compdef kolorwright\n"
      "# Zsh completion for kolorwright, written from its table of options at\n"
      "# build time.\n"
      "\n"
      "_arguments -S";
  for (const OptionInfo& option : table) {
    // Within the brackets of a description a bracket or a backslash is
    // quoted.
    std::string description;
    for (char c : summary(option.text)) {
      description += c == '[' || c == ']' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
    description = "[" + description + "]";
    std::string argument;
    if (takes_value(option)) {
      // An action of one space offers nothing: the value is typed whole.
      const std::string action =
          option.completions == nullptr || *option.completions == '\0' ? " " : std::string("(") + option.completions + ")";
      // One colon starts an argument that must be given, two one that may be left out; the message
      // and the action follow. A value called N with the completions "4 5 6" gives ":N:(4 5 6)".
      argument = std::string(value_optional(option) ? "::" : ":") + option.value + ":" + action;
    }
    std::string argument_form;
    if (option.name == nullptr) {
      argument_form = single_quoted(std::string("-") + option.letter + description + argument);
    } else {
      // To zsh "=-" means the value must follow the "=" in the same word, while "=" alone also
      // accepts it as the next word.
      const std::string long_name = std::string("--") + option.name + (!takes_value(option) ? ""
                                                                       : value_optional(option) ? "=-"
                                                                                                : "=");
      if (option.letter != 0) {
        // Either name, but not both.
        const std::string short_name = std::string("-") + option.letter + (takes_value(option) ? "+" : "");
        // The braces stay outside the quotes so that zsh expands them into two specifications, one
        // for each name, with the same exclusions and description. A switch with letter c and name
        // codes gives '(-c --codes)'{-c,--codes}'[...]'.
        argument_form = single_quoted(std::string("(-") + option.letter + " --" + option.name + ")") + "{" +
                        short_name + "," + long_name + "}" + single_quoted(description + argument);
      } else {
        argument_form = single_quoted(long_name + description + argument);
      }
    }
    script += " \\\n  " + argument_form;
  }
  return script + "\n";
}

// File names are turned off once for the whole command; after that each option is a complete
// command of its own, with the letter and the long name added only where the table has them.
std::string shell_completion::fish(const std::vector<OptionInfo>& table) {
  std::string script =
      "# Fish completion for kolorwright, written from its table of options at\n"
      "# build time.\n"
      "\n"
      "# It takes no file or other word but its options.\n"
      "complete -c kolorwright -f\n";
  for (const OptionInfo& option : table) {
    std::string line = "complete -c kolorwright";
    if (option.letter != 0) {
      line += std::string(" -s ") + option.letter;
    }
    if (option.name != nullptr) {
      line += std::string(" -l ") + option.name;
    }
    // Fish knows no value that may be left out: such an option is offered
    // as a switch, its value typed after "=".
    if (takes_value(option) && !value_optional(option)) {
      // In fish -x both requires a value and keeps file names out of its candidates, so a value
      // with no completions offers nothing.
      line += " -x";
      if (option.completions != nullptr && *option.completions != '\0') {
        line += " -a " + single_quoted(option.completions);
      }
    }
    script += line + " -d " + single_quoted(summary(option.text)) + "\n";
  }
  return script;
}
