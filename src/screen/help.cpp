#include "help.h"

#include <utility>

#include "analysis.h"
#include "colour_words.h"
#include "key_lines.h"
#include "help_words.h"

namespace {

std::string count_of(int count, const char* kind) {
  return std::to_string(count) + " " + kind;
}

constexpr std::size_t line_width = 54;
constexpr std::size_t key_column = 13;

// A key and what it does.
void add_key(std::vector<std::string>& lines, const std::string& keys, const std::string& text) {
  for (std::string& line : key_lines(keys, text, key_column, line_width)) {
    lines.push_back(std::move(line));
  }
}

// The capitals that note colours, before the words; where they would not
// fit, the way to type them.
std::string note_keys_line(const std::string& capitals) {
  const std::string text = "note a color: out, in the code, none";
  if (capitals.size() < key_column) {
    return "  " + capitals + std::string(key_column - capitals.size(), ' ') + text;
  }
  if (2 + capitals.size() + 1 + text.size() <= line_width) {
    return "  " + capitals + " " + text;
  }
  return "  Shift+key    " + text;
}

}  // namespace

std::vector<std::string> help_lines(const Settings& settings, const Look& look, bool confirm) {
  const std::string exact = look.letters ? "X" : "red X";
  const std::string colour_only = look.letters ? "o" : "white X";
  const Variant& variant = settings.variant;
  std::vector<std::string> lines = {"Keys"};
  add_key(lines, colour_keys(variant.colours), colour_names(variant.colours) + " in the field; on to the next");
  const std::string capitals = colour_keys(variant.colours, KeyCase::capital);
  lines.insert(lines.end(), {
      "  Left Right   move between the fields; Home and End",
      "  Backspace    clear the field before (Delete too)",
      note_keys_line(capitals),
      confirm ? "  Enter takes the guess once the cursor has passed"
              : "  The guess is taken when the cursor passes the last",
      confirm ? "  every field.  h hint  l codes left  Ctrl-L  q leave"
              : "  field. h hint  l codes left  Ctrl-L  q leave  ? help",
      "Marks, sorted, one per peg of the code",
      "  " + exact + ": " + help_words::exact_mark,
      "  " + colour_only + ": " + help_words::colour_only_mark,
      "  " + std::string(help_words::counts_once) + ":",
  });
  for (const WorkedExample& example : worked_examples(settings)) {
    const std::string marks =
        ": " + count_of(example.exact, exact.c_str()) + ", " + count_of(example.colour_only, colour_only.c_str());
    std::string line = "  code " + initials_of(example.code) + ", guess " + initials_of(example.guess) + marks;
    // Longer codes leave no room for the words.
    if (line.size() > line_width) {
      line = "  " + initials_of(example.code) + " vs " + initials_of(example.guess) + marks;
    }
    lines.push_back(line);
  }
  lines.push_back("Now: " + help_words::setting_now(settings));
  if (variant.blanks) {
    lines.push_back("  Blanks: a hole may be empty (-); Space types one.");
  } else if (look.letters) {
    lines.push_back("  - is an empty field, which earns no mark.");
  }
  if (settings.hard) {
    lines.push_back("  Hard: " + std::string(help_words::hard) + ".");
  }
  lines.push_back("Any key closes this help.");
  return lines;
}
