#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colour_vision.h"
#include "game.h"
#include "pty_terminal.h"
#include "scoring.h"
#include "screen_checks.h"
#include "signals.h"
#include "test_session.h"

namespace {

using colour_vision::Rgb;
using colour_vision::Vision;

// Two colours of the board count as apart when their CIEDE2000 difference
// is at least this, in full colour and under each simulated deficiency:
// far beyond the 1 to 2 at which a difference can just be seen, so that
// the two read as different colours at a glance, even on a peg one cell
// wide. Each stands as far from a dark terminal's black ground, to be seen.
constexpr double apart = 14;
constexpr double apart_from_ground = 30;
constexpr Rgb black_ground{0, 0, 0};

const std::string keys = "rgybmwco";
const std::vector<std::string> names = {"red", "green", "yellow", "blue", "magenta", "white", "cyan", "orange"};

Guess guess_of(const std::string& typed) {
  Guess guess;
  for (char key : typed) {
    guess.push_back(PegColor(static_cast<int>(keys.find(key)) + 1));
  }
  return guess;
}

std::string upper(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The code, red green yellow blue, and two turns of the eight-colour game:
// every colour on the board, three white marks for the first turn and a red
// one for the second.
const std::string code_typed = "rgyb";
const std::pair<int, std::string> turns[] = {{18, "yrbw"}, {17, "rcom"}};

// Each colour's palette index as the board shows it, by name, with the
// marks' and the legend's.
struct Shown {
  std::map<std::string, int> pegs;
  int red_mark = -2;
  int white_mark = -2;
  std::map<std::string, int> legend;
};

Shown draw_and_read(PtyTerminal& terminal, ThemeChoice theme) {
  terminal.start_child([theme] {
    LookChoice look;
    look.theme = theme;
    const Code code = guess_of(code_typed);
    TestGame game(SecretCode(code), Settings{4, 2, false, Variant{8, false, false}}, look);
    game.erase_all_windows();
    game.draw_board();
    for (std::size_t turn = 0; turn < std::size(turns); ++turn) {
      const Guess guess = guess_of(turns[turn].second);
      game.draw_guess(static_cast<int>(turn), guess);
      game.draw_markers(static_cast<int>(turn), score_guess(code, guess));
    }
    game.draw_code(true);
    PtyTerminal::report("drawn;");
    wait_for_a_key();
    restore_terminal();
    return 0;
  });
  Shown shown;
  EXPECT_TRUE(terminal.wait_for_report("drawn;"));
  terminal.settle();
  const int columns[] = {2, 6, 10, 14};
  std::vector<std::pair<int, std::string>> rows(std::begin(turns), std::end(turns));
  rows.push_back({1, code_typed});
  for (const auto& [row, pegs] : rows) {
    for (std::size_t i = 0; i < pegs.size(); ++i) {
      const Cell cell = terminal.cell(row, 21 + columns[i]);
      const std::string name = names[keys.find(pegs[i])];
      EXPECT_EQ(cell.text, "X") << name;
      const auto known = shown.pegs.emplace(name, cell.foreground);
      EXPECT_EQ(known.first->second, cell.foreground) << name << " is drawn in two colours";
    }
  }
  for (int column : {2, 6, 10}) {
    EXPECT_EQ(terminal.cell(18, column).text, "X");
    EXPECT_EQ(terminal.cell(18, column).foreground, terminal.cell(18, 2).foreground);
  }
  EXPECT_EQ(terminal.cell(17, 2).text, "X");
  shown.white_mark = terminal.cell(18, 2).foreground;
  shown.red_mark = terminal.cell(17, 2).foreground;
  // Each word of the legend, in its colour.
  for (const std::string& name : names) {
    for (int row = 1; row < 19; ++row) {
      const std::size_t found = terminal.text(row, 39, 20).find(upper(name));
      if (found != std::string::npos) {
        shown.legend[name] = terminal.cell(row, 39 + static_cast<int>(found)).foreground;
      }
    }
  }
  terminal.type("q");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  return shown;
}

std::string text_of(const std::string& name, Rgb colour) {
  return name + " (" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
         std::to_string(colour.blue) + ")";
}

double difference(Rgb first, Rgb second, Vision vision) {
  return colour_vision::ciede2000(colour_vision::seen(first, vision), colour_vision::seen(second, vision));
}

// Every pair of colours closer than the thresholds in a vision, one line
// each, and every colour too close to the ground.
std::vector<std::string> too_close(const std::map<std::string, Rgb>& colours) {
  std::vector<std::string> found;
  for (Vision vision : colour_vision::visions) {
    const std::string in = " in " + colour_vision::name_of(vision) + ": ";
    for (auto first = colours.begin(); first != colours.end(); ++first) {
      const double from_ground = difference(first->second, black_ground, vision);
      if (from_ground < apart_from_ground) {
        found.push_back(text_of(first->first, first->second) + " and the ground" + in + std::to_string(from_ground));
      }
      for (auto second = std::next(first); second != colours.end(); ++second) {
        const double apart_by = difference(first->second, second->second, vision);
        if (apart_by < apart) {
          found.push_back(text_of(first->first, first->second) + " and " + text_of(second->first, second->second) +
                          in + std::to_string(apart_by));
        }
      }
    }
  }
  return found;
}

std::string lines_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// The colour-blind palette: every two colours of the legend, the red and
// the white mark among them, stay apart in full colour and under
// protanopia, deuteranopia and tritanopia, each apart from the ground.
TEST(ColourBlindPalette, EveryTwoColoursStayApartInEveryVision) {
  PtyTerminal terminal(24, 80, "xterm-256color");
  const Shown shown = draw_and_read(terminal, ThemeChoice::colour_blind);
  ASSERT_EQ(shown.pegs.size(), names.size());
  std::map<std::string, Rgb> colours;
  for (const auto& [name, index] : shown.pegs) {
    // Colours 16 to 255 are the same in nearly every terminal; the first
    // sixteen are each terminal's own, and often the player's.
    ASSERT_GE(index, 16) << name;
    ASSERT_LE(index, 255) << name;
    EXPECT_EQ(shown.legend.at(name), name == "white" ? default_colour : index) << name;
    colours[name] = colour_vision::xterm_colour(index);
  }
  // The marks take the colours of the red and the white peg.
  EXPECT_EQ(shown.red_mark, shown.pegs.at("red"));
  EXPECT_EQ(shown.white_mark, shown.pegs.at("white"));
  const std::vector<std::string> close = too_close(colours);
  EXPECT_TRUE(close.empty()) << lines_of(close);
}

// The same measure finds what the palette mends: the usual colours, as
// xterm shows its first eight and orange, are apart in full colour and
// run together for colour-blind eyes.
TEST(ColourBlindPalette, TheUsualColoursRunTogetherWithoutIt) {
  PtyTerminal terminal(24, 80, "xterm-256color");
  const Shown shown = draw_and_read(terminal, ThemeChoice::automatic);
  const std::map<int, Rgb> xterm_first_colours = {{1, {205, 0, 0}},   {2, {0, 205, 0}},     {3, {205, 205, 0}},
                                                  {4, {0, 0, 238}},   {5, {205, 0, 205}},   {6, {0, 205, 205}},
                                                  {7, {229, 229, 229}}, {208, {255, 135, 0}}};
  std::map<std::string, Rgb> colours;
  for (const auto& [name, index] : shown.pegs) {
    ASSERT_EQ(xterm_first_colours.count(index), 1U) << name << " " << index;
    colours[name] = xterm_first_colours.at(index);
  }
  ASSERT_EQ(colours.size(), names.size());
  bool apart_in_full_colour = true;
  bool together_for_colour_blind_eyes = false;
  for (const std::string& line : too_close(colours)) {
    if (line.find("ground") != std::string::npos) {
      continue;
    }
    if (line.find("full colour") != std::string::npos) {
      apart_in_full_colour = false;
    } else {
      together_for_colour_blind_eyes = true;
    }
  }
  EXPECT_TRUE(apart_in_full_colour);
  EXPECT_TRUE(together_for_colour_blind_eyes);
}

// The colour difference as the formula's authors computed it for their
// published test pairs (the 2005 notes on implementation, table 1), hue wrap and
// greys included; and the cube as xterm defines it.
TEST(ColourBlindPalette, TheMeasureMatchesThePublishedValues) {
  struct Pair {
    colour_vision::Lab first;
    colour_vision::Lab second;
    double difference;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
      {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
      {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& pair : pairs) {
    EXPECT_NEAR(colour_vision::ciede2000(pair.first, pair.second), pair.difference, 0.0001) << pair.difference;
    EXPECT_NEAR(colour_vision::ciede2000(pair.second, pair.first), pair.difference, 0.0001) << pair.difference;
  }
  // White is white to every eye the simulation models, and black black.
  for (Vision vision : colour_vision::visions) {
    EXPECT_LT(colour_vision::ciede2000(colour_vision::seen({255, 255, 255}, vision), {100, 0, 0}), 0.5);
    EXPECT_LT(colour_vision::ciede2000(colour_vision::seen({0, 0, 0}, vision), {0, 0, 0}), 0.01);
  }
  // Colour 16 is black, 196 red, 208 orange, 231 white, 232 and 255 the
  // ends of the greys.
  const std::pair<int, Rgb> cube[] = {{16, {0, 0, 0}},       {196, {255, 0, 0}},     {208, {255, 135, 0}},
                                      {231, {255, 255, 255}}, {232, {8, 8, 8}},       {255, {238, 238, 238}},
                                      {67, {95, 135, 175}}};
  for (const auto& [index, rgb] : cube) {
    const Rgb got = colour_vision::xterm_colour(index);
    EXPECT_EQ(text_of("", got), text_of("", rgb)) << index;
  }
}

}  // namespace
