#include "help.h"

#include <utility>

#include "analysis.h"
#include "colour_words.h"
#include "key_lines.h"
#include "help_words.h"
#include "translation.h"

namespace {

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
  // TRANSLATORS: after the capitals, in 39 columns.
  const std::string text = tr("note a color: out, in the code, none");
  if (capitals.size() < key_column) {
    return "  " + capitals + std::string(key_column - capitals.size(), ' ') + text;
  }
  if (2 + capitals.size() + 1 + display_width(text) <= line_width) {
    return "  " + capitals + " " + text;
  }
  // TRANSLATORS: the key's name in 13 columns, then the text.
  return tr("  Shift+key    ") + text;
}

}  // namespace

std::vector<std::string> help_lines(const Settings& settings, const Look& look, bool confirm) {
  // TRANSLATORS: the marks as the board shows them in colour.
  const std::string exact = look.letters ? "X" : tr("red X");
  const std::string colour_only = look.letters ? "o" : tr("white X");
  const Variant& variant = settings.variant;
  // TRANSLATORS: the help's lines, each at most 54 columns; a key's words
  // start in column 15.
  std::vector<std::string> lines = {tr("Keys")};
  add_key(lines, colour_keys(variant.colours),
          fill(tr("{1} in the field; on to the next"), {colour_names(variant.colours)}));
  const std::string capitals = colour_keys(variant.colours, KeyCase::capital);
  lines.insert(lines.end(), {
      tr("  Left Right   move between the fields; Home and End"),
      tr("  Backspace    clear the field before (Delete too)"),
      note_keys_line(capitals),
      confirm ? tr("  Enter takes the guess once the cursor has passed")
              : tr("  The guess is taken when the cursor passes the last"),
      confirm ? tr("  every field.  h hint  l codes left  Ctrl-L  q leave")
              : tr("  field. h hint  l codes left  Ctrl-L  q leave  ? help"),
      tr("Marks, sorted, one per peg of the code"),
      // TRANSLATORS: {1} a mark ("red X"), {2} what it says.
      fill(tr("  {1}: {2}"), {exact, help_words::exact_mark()}),
      fill(tr("  {1}: {2}"), {colour_only, help_words::colour_only_mark()}),
      "  " + std::string(help_words::counts_once()) + ":",
  });
  for (const WorkedExample& example : worked_examples(settings)) {
    const std::string code = initials_of(example.code);
    const std::string guess = initials_of(example.guess);
    const std::string exact_count = std::to_string(example.exact);
    const std::string colour_count = std::to_string(example.colour_only);
    // TRANSLATORS: {1} the code, {2} the guess, {3} and {5} counts, {4}
    // and {6} the marks' words ("red X", "white X").
    std::string line = fill(tr("  code {1}, guess {2}: {3} {4}, {5} {6}"),
                            {code, guess, exact_count, exact, colour_count, colour_only});
    // Longer codes leave no room for the words.
    if (display_width(line) > line_width) {
      line = fill(tr("  {1} vs {2}: {3} {4}, {5} {6}"), {code, guess, exact_count, exact, colour_count, colour_only});
    }
    lines.push_back(line);
  }
  lines.push_back(fill(tr("Now: {1}"), {help_words::setting_now(settings)}));
  if (variant.blanks) {
    lines.push_back(tr("  Blanks: a hole may be empty (-); Space types one."));
  } else if (look.letters) {
    lines.push_back(tr("  - is an empty field, which earns no mark."));
  }
  if (settings.hard) {
    lines.push_back(fill(tr("  Hard: {1}."), {help_words::hard()}));
  }
  lines.push_back(tr("Any key closes this help."));
  return lines;
}
