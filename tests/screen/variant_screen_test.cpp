#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_id.h"
#include "marker_count.h"
#include "pty_terminal.h"
#include "screen_checks.h"
#include "secret_code.h"
#include "solver.h"

namespace {

constexpr int cyan = 6;
constexpr int orange = 208;

struct VariantCase {
  std::string name;
  std::string term;
  std::vector<std::string> arguments;
  Environment environment;
  int length;
  Variant variant;
  bool colour;   // pegs in their colours
  bool letters;  // pegs as initials
  int orange_colour;  // where the terminal has no orange, red with the initial
};

void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

// The first state from which the variant draws a code that shows what it
// adds: its last colour, and an empty hole where it may have one.
std::uint32_t telling_state(int length, const Variant& variant) {
  for (std::uint32_t state = 1;; ++state) {
    SecretCode secret(length, state, variant);
    secret.generate();
    const Code& code = secret.pegs();
    const bool last = std::find(code.begin(), code.end(), PegColor(variant.colours)) != code.end();
    const bool blank = std::find(code.begin(), code.end(), no_peg) != code.end();
    if (last && blank == variant.blanks) {
      return state;
    }
  }
}

std::string key_of(PegColor peg) { return peg == no_peg ? " " : std::string(1, "?rgybmwco"[peg.number()]); }

int colour_of_peg(PegColor peg, int orange_colour) {
  const int colours[] = {0, red, green, yellow, blue, magenta, white, cyan, orange_colour};
  return colours[peg.number()];
}

// The legend as a player reads it, two colours a row.
std::vector<std::string> legend_rows(int in_play) {
  const std::pair<int, const char*> order[] = {{1, "RED"},    {4, "BLUE"},    {6, "WHITE"}, {2, "GREEN"},
                                               {3, "YELLOW"}, {5, "MAGENTA"}, {7, "CYAN"},  {8, "ORANGE"}};
  std::vector<std::string> words;
  for (const auto& entry : order) {
    if (entry.first <= in_play) {
      words.push_back(entry.second);
    }
  }
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    std::string row = words[i] + (i + 1 < words.size() ? ", " + words[i + 1] : "");
    rows.push_back(row + (i + 2 < words.size() ? "," : ""));
  }
  return rows;
}

class Variants : public ::testing::TestWithParam<VariantCase> {};

// Every code of the variant that would have given the guess those marks,
// by trying them all.
std::size_t codes_fitting(int length, const Variant& variant, const Guess& guess, const MarkerList& marks) {
  std::vector<int> values;
  if (variant.blanks) {
    values.push_back(no_peg.number());
  }
  for (int colour = 1; colour <= variant.colours; ++colour) {
    values.push_back(colour);
  }
  std::size_t total = 1;
  for (int i = 0; i < length; ++i) {
    total *= values.size();
  }
  std::size_t fitting = 0;
  for (std::size_t number = 0; number < total; ++number) {
    Code candidate;
    for (std::size_t rest = number; candidate.size() < static_cast<std::size_t>(length); rest /= values.size()) {
      candidate.push_back(PegColor(values[rest % values.size()]));
    }
    bool repeats = false;
    for (std::size_t i = 0; i < candidate.size(); ++i) {
      repeats = repeats || (candidate[i] != no_peg &&
                            std::count(candidate.begin(), candidate.end(), candidate[i]) > 1);
    }
    if (variant.no_repeats && repeats) {
      continue;
    }
    fitting += markers_by_counting(candidate, guess, variant.blanks) == marks ? 1 : 0;
  }
  return fitting;
}

// A whole round of the real program in each variant, started from its game
// ID: the legend, a wrong guess, the code typed, and the revealed code
// checked peg by peg against the code the ID draws.
TEST_P(Variants, WholeRoundFromItsGameId) {
  const VariantCase& c = GetParam();
  const std::uint32_t state = telling_state(c.length, c.variant);
  const std::string id = format_game_id(GameId(c.length, 10, state, c.variant));
  SecretCode secret(c.length, state, c.variant);
  secret.generate();
  const Code code = secret.pegs();

  PtyTerminal terminal(24, 80, c.term);
  std::vector<std::string> arguments = c.arguments;
  arguments.insert(arguments.end(), {"--game=" + id, "--share-only"});
  LaunchOptions options;
  options.environment = c.environment;
  options.environment.push_back({"LC_ALL", "C"});
  terminal.start_program(arguments, options);
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  // The longer ID goes on under its word.
  ASSERT_TRUE(terminal.wait_for_text(17, 40, id)) << terminal.screen_text();
  EXPECT_EQ(terminal.text(16, 40, 5), "Game ");
  terminal.settle();

  const std::vector<std::string> rows = legend_rows(c.variant.colours);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(terminal.text(2 + static_cast<int>(row), 40, static_cast<int>(rows[row].size()) + 1), rows[row] + " ")
        << terminal.screen_text();
  }
  if (c.variant.colours == 8) {
    EXPECT_TRUE(shows_text(terminal, 5, 46, "ORANGE", true, c.colour ? c.orange_colour : default_colour));
  }
  if (c.letters) {
    // The panel starts below the legend and a blank row.
    EXPECT_EQ(terminal.text(rows.size() > 3 ? 7 : 6, 40, 14), "X: right place") << terminal.screen_text();
  }

  // A guess of the first colour everywhere, which this code is not; then a
  // hint, which counts the codes of this variant that are left.
  const Guess first(static_cast<std::size_t>(c.length), PegColor(1));
  terminal.type(std::string(static_cast<std::size_t>(c.length), 'r'));
  terminal.settle();
  terminal.type("h");
  const std::size_t left = codes_fitting(c.length, c.variant, first, markers_by_counting(code, first, c.variant.blanks));
  EXPECT_TRUE(terminal.wait_for([&] {
    return terminal.screen_text().find(" " + std::to_string(left) + " code") != std::string::npos;
  })) << left << "\n" << terminal.screen_text();
  std::string keys;
  for (PegColor peg : code) {
    keys += key_of(peg);
  }
  terminal.type(keys);
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "You win! Congratulations!")) << terminal.screen_text();
  terminal.settle();

  const std::vector<int> columns = c.length == 4   ? std::vector<int>{2, 6, 10, 14}
                                   : c.length == 5 ? std::vector<int>{2, 5, 8, 11, 14}
                                                   : std::vector<int>{3, 5, 7, 9, 11, 13};
  for (std::size_t i = 0; i < code.size(); ++i) {
    const Cell cell = terminal.cell(1, 21 + columns[i]);
    const PegColor peg = code[i];
    if (peg == no_peg) {
      // An empty hole looks as a skipped field does: a sign no peg or mark
      // uses, since holes may be empty here.
      EXPECT_EQ(cell.text, "-") << i;
      EXPECT_FALSE(cell.bold) << i;
      EXPECT_EQ(cell.foreground, default_colour) << i;
      continue;
    }
    const char letter = "?RGYBMWCO"[peg.number()];
    const bool initial = c.letters || (peg == PegColor(8) && c.orange_colour != orange);
    EXPECT_EQ(cell.text, initial ? std::string(1, letter) : "X") << i << "\n" << terminal.screen_text();
    EXPECT_TRUE(cell.bold) << i;
    EXPECT_EQ(cell.foreground, c.colour ? colour_of_peg(peg, c.orange_colour) : default_colour) << i;
  }
  ASSERT_TRUE(terminal.wait_for_text(21, 1, "Would you like", 4000));
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  EXPECT_TRUE(restored(terminal));
  EXPECT_NE(terminal.output().find("Kolorwright " + id + ", " + std::to_string(c.length) + " pegs, " +
                                   c.variant.description() + ": won 2/10 (with help)"),
            std::string::npos)
      << terminal.output();
  // The log keeps the variant with the round, for figures of its own.
  std::ifstream log(terminal.data_home() + "/kolorwright/rounds");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const std::string fields = " colors=" + std::to_string(c.variant.colours) +
                             (c.variant.no_repeats ? " repeats=no" : "") + (c.variant.blanks ? " blanks=yes" : "");
  EXPECT_NE(text.find(fields + " mode=normal result=won used=2"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Variants,
    ::testing::Values(
        VariantCase{"eight_colours", "xterm-256color", {}, {}, 4, {8, false, false}, true, false, orange},
        VariantCase{"eight_colours_and_blanks_in_letters", "xterm-256color", {"--letters"}, {}, 6, {8, false, true},
                    true, true, orange},
        VariantCase{"orange_on_a_terminal_of_eight_colours", "xterm", {}, {}, 5, {8, true, false}, true, false, red},
        VariantCase{"seven_without_repeats", "xterm-256color", {}, {}, 6, {7, true, false}, true, false, orange},
        VariantCase{"three_colours_and_blanks_without_color", "xterm-256color", {}, {{"NO_COLOR", "1"}}, 4,
                    {3, false, true}, false, true, orange},
        VariantCase{"two_colours_on_a_monochrome_terminal", "vt100", {}, {}, 4, {2, false, false}, false, true,
                    orange}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; });

}  // namespace
