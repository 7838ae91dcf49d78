/*
 * Runs the help and the look over tables of settings, with no state shared between tests. One test
 * recounts the marks of worked_examples by a second method, and the next three read the text of
 * help_lines, which must stay within 19 lines of 54 characters and name what the setting has in
 * play. The last resolves a table of choices and terminals into a Look. Rows and loops are the
 * coverage here, so a new colour, flag or theme needs its place in them.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "help.h"
#include "look.h"
#include "marker_count.h"
#include "scoring.h"

namespace {

// The help must never teach a wrong rule, nor show a code the setting
// cannot have: in every setting its examples have the code's length, only
// colours in play, a code the variant allows and a colour twice in the
// guess, and are marked as the rule says.
TEST(Help, WorkedExamplesFitTheSettingAndTheRule) {
  for (int length = 4; length <= 6; ++length) {
    for (int colours = Variant::min_colours; colours <= Variant::max_colours; ++colours) {
      for (bool no_repeats : {false, true}) {
        // Without repeats a code needs as many colours as pegs: six pegs from five colours leave
        // no code to show.
        if (no_repeats && colours < length) {
          continue;
        }
        const Settings settings{length, 10, false, Variant{colours, no_repeats, false}};
        const std::vector<WorkedExample> examples = worked_examples(settings);
        ASSERT_EQ(examples.size(), 2U);
        for (const WorkedExample& example : examples) {
          ASSERT_EQ(example.code.size(), static_cast<std::size_t>(length));
          ASSERT_EQ(example.guess.size(), static_cast<std::size_t>(length));
          for (const Code& pegs : {example.code, example.guess}) {
            for (PegColor peg : pegs) {
              EXPECT_TRUE(peg.number() >= 1 && peg.number() <= colours) << settings.variant.description();
            }
          }
          if (no_repeats) {
            // A set drops duplicates, so it is as large as the code only when every peg differs;
            // the guess's set below must come out smaller.
            EXPECT_EQ(std::set<PegColor>(example.code.begin(), example.code.end()).size(), example.code.size());
          }
          EXPECT_LT(std::set<PegColor>(example.guess.begin(), example.guess.end()).size(), example.guess.size());
          // The marks are counted again from the two codes, so the figures stored in the example
          // are not checked against themselves.
          const MarkerList counted = markers_by_counting(example.code, example.guess);
          EXPECT_EQ(example.exact, std::count(counted.begin(), counted.end(), Marker::exact));
          EXPECT_EQ(example.colour_only, std::count(counted.begin(), counted.end(), Marker::colour_only))
              << length << " pegs, " << settings.variant.description();
        }
      }
    }
  }
  // The first game's, as players know them.
  EXPECT_EQ(worked_examples(Settings{}).front().code, (Code{1, 1, 2, 4}));
}

TEST(Help, FitsItsBoxForEverySettingAndLook) {
  // One number stands for 3 lengths, 3 turn limits and 8 flag settings, 72 in all. For 40, 40 % 3
  // = 1 gives 5 pegs, 13 % 3 = 1 gives 10 turns, and 40 / 9 = 4 sets only confirm.
  for (int variant = 0; variant < 3 * 3 * 8; ++variant) {
    const int length = 4 + variant % 3;
    const int turns = std::vector<int>{1, 10, 15}[static_cast<std::size_t>(variant / 3 % 3)];
    const bool letters = (variant / 9 & 1) != 0;
    const bool hard = (variant / 9 & 2) != 0;
    const bool confirm = (variant / 9 & 4) != 0;
    const std::vector<std::string> lines = help_lines(Settings{length, turns, hard}, Look{!letters, letters}, confirm);
    EXPECT_LE(lines.size(), 19U) << variant;
    for (const std::string& line : lines) {
      // size() counts bytes, which equal columns only while the help is plain ASCII.
      EXPECT_LE(line.size(), 54U) << line;
    }
    // std::find compares whole lines, so nothing may stand before or after this text. The limit of
    // 1 turn is what exercises the singular.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Now: " + std::to_string(length) + " pegs, " + std::to_string(turns) +
                            (turns == 1 ? " turn" : " turns") + ", 6 colors, repeats allowed"),
              lines.end());
  }
}

// Every variant's help names its colours and keys and still fits.
TEST(Help, NamesTheColoursInPlayForEveryVariant) {
  for (int colours = Variant::min_colours; colours <= Variant::max_colours; ++colours) {
    for (int flags = 0; flags < 4; ++flags) {
      const Variant variant{colours, (flags & 1) != 0, (flags & 2) != 0};
      const std::vector<std::string> lines =
          help_lines(Settings{6, 15, true, variant}, Look{false, true}, true);
      EXPECT_LE(lines.size(), 19U) << variant.description();
      std::string all;
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 54U) << line;
        // The newline keeps lines apart in the joined text, so a phrase wrapped over two lines is
        // not found by the searches below.
        all += line + "\n";
      }
      const bool has_cyan = all.find("cyan") != std::string::npos;
      const bool has_orange = all.find("orange") != std::string::npos;
      // Comparing two truths checks both ways: with 7 colours cyan must be named and orange must
      // not.
      EXPECT_EQ(has_cyan, colours >= 7) << all;
      EXPECT_EQ(has_orange, colours == 8) << all;
      EXPECT_EQ(all.find("magenta") != std::string::npos, colours >= 5) << all;
      EXPECT_NE(all.find("Now: 6 pegs, 15 turns, " + std::to_string(colours) + " colors, " +
                         (variant.no_repeats ? "no repeats" : "repeats allowed")),
                std::string::npos)
          << all;
      EXPECT_EQ(all.find("Space types one") != std::string::npos, variant.blanks) << all;
    }
  }
  const std::vector<std::string> eight = help_lines(Settings{4, 10, false, Variant{8, false, false}}, Look{}, false);
  // This line is 53 characters long, so "white," no longer fits within 54 and the names go on
  // below.
  EXPECT_EQ(eight[1], "  r g y b m w c o  red, green, yellow, blue, magenta,");
}

// The keys that note a colour stand in the help for every number of
// colours, apart from the words after them.
TEST(Help, ShowsTheNoteKeysForEveryNumberOfColoursThatHasRoomForThem) {
  const std::string all_capitals = "R G Y B M W C O";
  for (int colours = Variant::min_colours; colours <= Variant::max_colours; ++colours) {
    // Each letter but the last brings a space, so n colours take 2n - 1 characters: 6 give the 11
    // of "R G Y B M W".
    const std::string capitals = all_capitals.substr(0, static_cast<std::size_t>(2 * colours - 1));
    const std::vector<std::string> lines =
        help_lines(Settings{4, 10, false, Variant{colours, false, false}}, Look{}, false);
    const auto note = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("note a color") != std::string::npos;
    });
    // Stops the test when no line matches, since note is dereferenced below.
    ASSERT_NE(note, lines.end()) << colours;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the keys.
    EXPECT_EQ(note->rfind("  " + capitals + " ", 0), 0U) << colours << ": " << *note;
    EXPECT_LE(note->size(), 54U) << *note;
  }
}

struct LookCase {
  LookChoice choice;
  bool terminal_has_colour;
  int terminal_colours;
  Look look;
};

TEST(Look, ColourFromTheTerminalTheCommandLineAndNoColor) {
  const ThemeChoice blind = ThemeChoice::colour_blind;
  // Under automatic the choice's third flag turns colour off; always overrules that flag, but
  // cannot give colour to a terminal that has none. In these rows letters come on whenever colour
  // is off, even if not asked for. The 255 row holds the palette's limit from just below.
  const LookCase cases[] = {
      {{ColourChoice::automatic, false, false}, true, 256, {true, false}},
      {{ColourChoice::automatic, true, false}, true, 256, {true, true}},
      {{ColourChoice::automatic, false, true}, true, 256, {false, true}},
      {{ColourChoice::always, false, true}, true, 256, {true, false}},
      {{ColourChoice::never, false, false}, true, 256, {false, true}},
      {{ColourChoice::always, false, false}, false, 0, {false, true}},
      // The colour-blind palette needs 256 colours; on fewer, letters tell
      // the pegs apart, and without colour it is letters alone.
      {{ColourChoice::automatic, false, false, blind}, true, 256, {true, false, false, true}},
      {{ColourChoice::automatic, false, false, blind}, true, 255, {true, true, false, false}},
      {{ColourChoice::automatic, false, false, blind}, true, 8, {true, true, false, false}},
      {{ColourChoice::automatic, false, true, blind}, true, 256, {false, true, false, false}},
      {{ColourChoice::automatic, true, false, blind}, true, 256, {true, true, false, true}},
      // Its ground follows the terminal's background, as auto does.
      {{ColourChoice::automatic, false, false, blind, true}, true, 256, {true, false, true, true}},
      {{ColourChoice::automatic, false, false, ThemeChoice::dark, true}, true, 256, {true, false, false, false}},
  };
  for (const LookCase& c : cases) {
    EXPECT_EQ(resolve_look(c.choice, c.terminal_has_colour, c.terminal_colours), c.look);
  }
}

}  // namespace
