/*
 * Fills an InfoPanel section by section and compares what rows() lays out, as pairs of window row
 * and text. Upper sections stack from row 6 with a blank row between them, while the game ID and
 * the help hint hold rows 17 and 18. Blank rows are not listed, so an index into the result is not
 * a window row.
 */
#include <gtest/gtest.h>

#include "info_panel.h"

namespace {

using Rows = std::vector<std::pair<int, std::string>>;

TEST(InfoPanel, SectionsStackBelowTheLegendAndTheHelpHintKeepsTheLastRow) {
  InfoPanel panel;
  EXPECT_TRUE(panel.rows().empty());
  // Set from the bottom up: the place comes from the section, not from the order of calls.
  panel.set(InfoPanel::Section::help_hint, {"? help"});
  panel.set(InfoPanel::Section::game_id, {"4-10-ABCDEF"});
  panel.set(InfoPanel::Section::colour_key, {"X: right place", "o: right color"});
  EXPECT_EQ(panel.rows(),
            (Rows{{6, "X: right place"}, {7, "o: right color"}, {17, "4-10-ABCDEF"}, {18, "? help"}}));
  panel.clear(InfoPanel::Section::colour_key);
  panel.set(InfoPanel::Section::statistics, {"Played 1"});
  EXPECT_EQ(panel.rows(), (Rows{{6, "Played 1"}, {17, "4-10-ABCDEF"}, {18, "? help"}}));
  // Rows 6 to 15, as row 16 stays blank above the game ID.
  EXPECT_EQ(panel.room(InfoPanel::Section::statistics), 10);
}

TEST(InfoPanel, WhatDoesNotFitIsLeftOutAndLongLinesGoOn) {
  InfoPanel panel;
  panel.set(InfoPanel::Section::help_hint, {"? help"});
  panel.set(InfoPanel::Section::hint, std::vector<std::string>(11, "line"));
  panel.set(InfoPanel::Section::statistics, {"a line far wider than the window"});
  const Rows rows = panel.rows();
  // Eleven hint lines fill rows 6 to 16 and row 17 stays blank, so the statistics find no room and
  // only the help hint follows.
  ASSERT_EQ(rows.size(), 12U);
  EXPECT_EQ(rows[10], (std::pair<int, std::string>{16, "line"}));
  EXPECT_EQ(rows[11], (std::pair<int, std::string>{18, "? help"}));
  // Broken at a space, never cut, and never up to the border.
  panel.set(InfoPanel::Section::hint, {"line"});
  // The shorter hint replaces the eleven lines, and the statistics set earlier come back: being
  // left out did not discard them.
  EXPECT_EQ(panel.rows()[1].second, "a line far wider");
  EXPECT_EQ(panel.rows()[2].second, "than the window");
  panel.set(InfoPanel::Section::hint, {"46656 codes possible"});
  EXPECT_EQ(panel.lines(InfoPanel::Section::hint), (std::vector<std::string>{"46656 codes", "possible"}));
}

// The room a section is told is exactly what it is given: a section that
// fills it is drawn whole, a blank row apart from its neighbours.
TEST(InfoPanel, ASectionThatFillsItsRoomIsShownWhole) {
  InfoPanel panel;
  panel.set(InfoPanel::Section::help_hint, {"? help"});
  panel.set(InfoPanel::Section::game_id, {"Game 4-10-ABCDEF"});
  panel.set(InfoPanel::Section::colour_key, {"X: right place", "o: right color"});
  const int room = panel.room(InfoPanel::Section::statistics);
  // The key takes rows 6 and 7; with rows 8 and 16 blank, 9 to 15 remain.
  EXPECT_EQ(room, 7);
  std::vector<std::string> statistics;
  for (int line = 0; line < room; ++line) {
    statistics.push_back("line " + std::to_string(line));
  }
  panel.set(InfoPanel::Section::statistics, statistics);
  Rows expected = {{6, "X: right place"}, {7, "o: right color"}};
  for (int line = 0; line < room; ++line) {
    expected.emplace_back(9 + line, "line " + std::to_string(line));
  }
  expected.emplace_back(17, "Game 4-10-ABCDEF");
  expected.emplace_back(18, "? help");
  EXPECT_EQ(panel.rows(), expected);
  // One line more than the room leaves the section out.
  statistics.push_back("one too many");
  panel.set(InfoPanel::Section::statistics, statistics);
  // The two key lines, the game ID and the help hint: the section goes as a whole, not just its
  // last line.
  EXPECT_EQ(panel.rows().size(), 4U);
}

}  // namespace
