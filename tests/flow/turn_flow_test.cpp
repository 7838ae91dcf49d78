/*
 * Tests the controller of a single turn, which takes keys and moves between typing, waiting for
 * Enter, refusing, help and the question about leaving. A flow is built from the settings, the
 * clues of the turns before and whether Enter must confirm; take then returns a step with an
 * outcome, a change to draw and, for a capital, the colour noted. Tables of key names pin the
 * mode, the fields and the cursor after the last key. Hard mode, pasting and the colour notes have
 * tests of their own.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "analysis.h"
#include "colour_notes.h"
#include "keys.h"
#include "turn_flow.h"

namespace {

using Mode = TurnFlow::Mode;
using Outcome = TurnFlow::Outcome;

// Rows leave out confirm and variant where the defaults hold: passing the last field takes the
// guess at once, six colours are in play and a space types nothing.
struct TurnCase {
  std::string name;
  int length;
  std::string keys;
  Mode mode;
  // One entry for each field, by colour number: r 1, g 2, y 3, b 4, m 5, w 6, c 7, o 8. An empty
  // one is -1.
  Guess fields;
  // The field under the cursor, from 0; a value equal to the length is past the last field.
  int position;
  Outcome last;  // what the last key asked for
  bool confirm = false;  // Enter takes the guess
  Variant variant = {};
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnKeys : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnKeys, GiveTheState) {
  const TurnCase& c = GetParam();
  // Nothing has been played and hard mode is off, so the code of all 1s has no part in the
  // outcome; it just has to be as long as the settings say.
  const Round round(Settings{c.length, 10, false, c.variant}, Code(static_cast<std::size_t>(c.length), 1));
  TurnFlow flow(round.settings(), clues_of(round), c.confirm);
  TurnFlow::Step step;
  for (Key key : keys_named(c.keys)) {
    // A taken guess ends the turn: no key may follow it.
    ASSERT_NE(step.outcome, Outcome::taken) << "keys left after the guess was taken";
    step = flow.take(key);
  }
  EXPECT_EQ(flow.mode(), c.mode);
  EXPECT_EQ(flow.guess(), c.fields);
  EXPECT_EQ(flow.editor().position(), c.position);
  EXPECT_EQ(step.outcome, c.last);
}

// Backspace and Delete do the same here: they clear the field before the cursor and step onto it.
// In "r g b left delete" the cursor goes from 3 to 2, field 1 is emptied and the cursor rests
// there, giving {1, -1, 4, -1}. Moving does not clear: "r g b left left w" writes over field 1 and
// ends at 2. A guess is taken when the cursor passes the last field, not when all are filled, so
// "r end y" is taken with two fields empty.
INSTANTIATE_TEST_SUITE_P(
    Editor, TurnKeys,
    ::testing::Values(
        TurnCase{"colours", 4, "r g b y", Mode::typing, {1, 2, 4, 3}, 4, Outcome::taken},
        TurnCase{"every_colour", 6, "m w y b g r", Mode::typing, {5, 6, 3, 4, 2, 1}, 6, Outcome::taken},
        TurnCase{"five", 5, "r g b y m", Mode::typing, {1, 2, 4, 3, 5}, 5, Outcome::taken},
        TurnCase{"three_of_four", 4, "r g b", Mode::typing, {1, 2, 4, -1}, 3, Outcome::none},
        TurnCase{"right_skips_every_field", 4, "right right right right", Mode::typing, {-1, -1, -1, -1}, 4,
                 Outcome::taken},
        TurnCase{"right_on_the_last_field_takes_it", 4, "r right right right", Mode::typing, {1, -1, -1, -1}, 4,
                 Outcome::taken},
        TurnCase{"skip_then_fill", 4, "r right right w", Mode::typing, {1, -1, -1, 6}, 4, Outcome::taken},
        TurnCase{"backspace_clears_the_field_before", 4, "r g backspace", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none},
        TurnCase{"backspace_then_type_on", 4, "r g backspace b y m", Mode::typing, {1, 4, 3, 5}, 4,
                 Outcome::taken},
        TurnCase{"left_and_refill_moves_one_field_on", 4, "r g b left left w", Mode::typing, {1, 6, 4, -1}, 2,
                 Outcome::none},
        TurnCase{"delete_clears_the_field_before_the_cursor", 4, "r g b left delete", Mode::typing,
                 {1, -1, 4, -1}, 1, Outcome::none},
        TurnCase{"left_at_the_start_does_nothing", 4, "left left", Mode::typing, {-1, -1, -1, -1}, 0,
                 Outcome::none},
        TurnCase{"backspace_and_delete_at_the_start_do_nothing", 4, "r left backspace delete", Mode::typing,
                 {1, -1, -1, -1}, 0, Outcome::none},
        TurnCase{"capitals_enter_digits_and_function_keys_type_nothing", 4, "R G Y B M W enter 5 other escape",
                 Mode::typing, {-1, -1, -1, -1}, 0, Outcome::none},
        TurnCase{"a_capital_notes_its_colour", 4, "r G", Mode::typing, {1, -1, -1, -1}, 1, Outcome::note},
        TurnCase{"a_capital_of_no_colour_is_nothing", 4, "r Q", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"repaint_changes_nothing", 4, "r repaint", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"ended_input", 4, "r ended", Mode::typing, {1, -1, -1, -1}, 1, Outcome::ended},
        TurnCase{"hint_keeps_the_fields", 4, "r g h", Mode::typing, {1, 2, -1, -1}, 2, Outcome::hint},
        TurnCase{"the_list_keeps_the_fields", 4, "r g l", Mode::typing, {1, 2, -1, -1}, 2, Outcome::list},
        TurnCase{"a_capital_l_lists_nothing", 4, "r L", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"the_list_while_waiting_for_enter", 4, "r g b y l", Mode::confirming, {1, 2, 4, 3}, 4,
                 Outcome::list, true},
        TurnCase{"home_goes_to_the_first_field", 4, "r g b home w", Mode::typing, {6, 2, 4, -1}, 1,
                 Outcome::none},
        TurnCase{"end_goes_to_the_last_field", 4, "r end", Mode::typing, {1, -1, -1, -1}, 3, Outcome::none},
        TurnCase{"end_then_a_colour_takes_the_guess", 4, "r end y", Mode::typing, {1, -1, -1, 3}, 4,
                 Outcome::taken},
        TurnCase{"home_at_the_first_field_does_nothing", 4, "home", Mode::typing, {-1, -1, -1, -1}, 0,
                 Outcome::none}));

// With confirm on, passing the last field makes the guess wait at position 4. A colour typed there
// replaces the last peg, so "r g b y w" ends as 1 2 4 6. Backspace and left both go back to field
// 3, but only Backspace empties it. Closing the help or answering no to leaving returns to the
// wait, not to plain typing.
INSTANTIATE_TEST_SUITE_P(
    Confirm, TurnKeys,
    ::testing::Values(
        TurnCase{"waits_past_the_last_field", 4, "r g b y", Mode::confirming, {1, 2, 4, 3}, 4, Outcome::none, true},
        TurnCase{"enter_takes_it", 4, "r g b y enter", Mode::typing, {1, 2, 4, 3}, 4, Outcome::taken, true},
        TurnCase{"a_colour_fills_the_last_field_again", 4, "r g b y w", Mode::confirming, {1, 2, 4, 6}, 4,
                 Outcome::none, true},
        TurnCase{"backspace_clears_the_last_field", 4, "r g b y backspace", Mode::typing, {1, 2, 4, -1}, 3,
                 Outcome::none, true},
        TurnCase{"left_goes_back_to_the_last_field", 4, "r g b y left", Mode::typing, {1, 2, 4, 3}, 3,
                 Outcome::none, true},
        TurnCase{"right_stays_past_the_end", 4, "r g b y right", Mode::confirming, {1, 2, 4, 3}, 4, Outcome::none,
                 true},
        TurnCase{"enter_before_the_end_does_nothing", 4, "r g enter", Mode::typing, {1, 2, -1, -1}, 2,
                 Outcome::none, true},
        TurnCase{"four_rights_wait_too", 4, "right right right right", Mode::confirming, {-1, -1, -1, -1}, 4,
                 Outcome::none, true},
        TurnCase{"the_help_gives_the_wait_back", 4, "r g b y ? x", Mode::confirming, {1, 2, 4, 3}, 4,
                 Outcome::none, true},
        TurnCase{"no_to_leaving_gives_the_wait_back", 4, "r g b y q n", Mode::confirming, {1, 2, 4, 3}, 4,
                 Outcome::none, true},
        TurnCase{"home_from_the_wait", 4, "r g b y home", Mode::typing, {1, 2, 4, 3}, 0, Outcome::none, true},
        TurnCase{"six_pegs", 6, "r g b y m w enter", Mode::typing, {1, 2, 4, 3, 5, 6}, 6, Outcome::taken,
                 true}));

// Only the colours in play have keys; with empty holes, a space types one.
INSTANTIATE_TEST_SUITE_P(
    Variants, TurnKeys,
    ::testing::Values(
        TurnCase{"cyan_and_orange_are_no_keys_at_six_colours", 4, "c o r", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none},
        TurnCase{"eight_colours_type_cyan_and_orange", 4, "c o r w", Mode::typing, {7, 8, 1, 6}, 4, Outcome::taken,
                 false, Variant{8, false, false}},
        TurnCase{"three_colours_ignore_the_others", 4, "b m w y", Mode::typing, {3, -1, -1, -1}, 1, Outcome::none,
                 false, Variant{3, false, false}},
        TurnCase{"a_capital_out_of_play_notes_nothing", 4, "r O", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none},
        TurnCase{"a_capital_in_play_notes", 4, "r O", Mode::typing, {1, -1, -1, -1}, 1, Outcome::note, false,
                 Variant{8, false, false}},
        TurnCase{"space_types_an_empty_hole", 4, "r space g b", Mode::typing, {1, -1, 2, 4}, 4, Outcome::taken,
                 false, Variant{6, false, true}},
        TurnCase{"space_over_a_colour_empties_it", 4, "r g left space", Mode::typing, {1, -1, -1, -1}, 2,
                 Outcome::none, false, Variant{6, false, true}},
        TurnCase{"space_types_nothing_without_blanks", 4, "r space", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none}));

// With empty holes in play, an empty field of an earlier guess is a value
// the next guess must account for.
TEST(TurnFlow, HardModeCountsEmptyFieldsWithBlanks) {
  // Two exact marks for r, empty, empty, g: with empty holes, r, empty,
  // y, y fits them; without, its empty field is no colour and earns one
  // less.
  const std::vector<Clue> clues = {Clue{{1, no_peg, no_peg, 2}, Marks{2, 0}}};
  for (const bool blanks : {false, true}) {
    TurnFlow flow(Settings{4, 10, true, Variant{6, false, blanks}}, clues);
    TurnFlow::Step step;
    // right leaves the second field empty; with blanks in play that counts as a hole, with no
    // space typed.
    for (Key key : keys_named("r right y y")) {
      step = flow.take(key);
    }
    EXPECT_EQ(step.outcome, blanks ? Outcome::taken : Outcome::none) << blanks;
  }
}

// The key that closes the help is used up by it: in "r ? left g" left does not move, and g fills
// the second field. Ended input is passed on at once and leaves the help open.
INSTANTIATE_TEST_SUITE_P(
    Help, TurnKeys,
    ::testing::Values(
        TurnCase{"question_mark_opens_it", 4, "r ?", Mode::help, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"f1_opens_it", 4, "r f1", Mode::help, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"repaint_keeps_it_open", 4, "r ? repaint", Mode::help, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"any_key_closes_it_and_is_taken_for_nothing", 4, "r ? b", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none},
        TurnCase{"q_closes_it_without_asking", 4, "r ? q", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"typing_goes_on_once_closed", 4, "r ? left g", Mode::typing, {1, 2, -1, -1}, 2,
                 Outcome::none},
        TurnCase{"ended_while_open", 4, "? ended", Mode::help, {-1, -1, -1, -1}, 0, Outcome::ended}));

// q opens a question in which y and Y are the yes. The other keys tried mean no and are not
// carried out, so g types no peg and left does not move; repaint is the exception and keeps the
// question up. After a yes the mode is still leaving: the outcome tells that the player goes.
INSTANTIATE_TEST_SUITE_P(
    Leaving, TurnKeys,
    ::testing::Values(
        TurnCase{"q_asks", 4, "r q", Mode::leaving, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"y_leaves", 4, "r q y", Mode::leaving, {1, -1, -1, -1}, 1, Outcome::leave},
        TurnCase{"capital_y_leaves", 4, "r q Y", Mode::leaving, {1, -1, -1, -1}, 1, Outcome::leave},
        TurnCase{"n_gives_the_guess_back", 4, "r q n", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"enter_is_no", 4, "r q enter", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"a_second_q_is_no", 4, "r q q", Mode::typing, {1, -1, -1, -1}, 1, Outcome::none},
        TurnCase{"left_is_no_and_does_not_move", 4, "r q left", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none},
        TurnCase{"a_colour_is_no_and_types_nothing", 4, "r q g", Mode::typing, {1, -1, -1, -1}, 1,
                 Outcome::none},
        TurnCase{"repaint_keeps_asking", 4, "r q repaint", Mode::leaving, {1, -1, -1, -1}, 1,
                 Outcome::none}));

// Hard mode against one turn played: 1 1 2 2 earned nothing from 3 4 5 6.
struct HardCase {
  std::string name;
  std::string keys;
  Mode mode;
  Guess fields;
  int position;
  Outcome last;
  std::optional<Contradiction> refusal;
};

void PrintTo(const HardCase& c, std::ostream* out) { *out << c.name; }

class HardKeys : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardKeys, RefuseWhatContradictsAnEarlierTurn) {
  const HardCase& c = GetParam();
  // The code shares no colour with 1 1 2 2, so the turn earns no marks, and any guess with a 1 or
  // a 2 in it contradicts that turn.
  Round round(Settings{4, 10, true}, {3, 4, 5, 6});
  round.play({1, 1, 2, 2});
  TurnFlow flow(round.settings(), clues_of(round));
  TurnFlow::Step step;
  for (Key key : keys_named(c.keys)) {
    step = flow.take(key);
  }
  EXPECT_EQ(flow.mode(), c.mode);
  EXPECT_EQ(flow.guess(), c.fields);
  EXPECT_EQ(flow.editor().position(), c.position);
  EXPECT_EQ(step.outcome, c.last);
  // Stops the test here if just one of the two is set, since the lines below read through both.
  ASSERT_EQ(flow.refusal().has_value(), c.refusal.has_value());
  if (c.refusal) {
    EXPECT_EQ(flow.refusal()->turn.number(), c.refusal->turn.number());
    EXPECT_EQ(flow.refusal()->exact, c.refusal->exact);
    EXPECT_EQ(flow.refusal()->given, c.refusal->given);
    EXPECT_EQ(flow.refusal()->would_get, c.refusal->would_get);
    EXPECT_EQ(flow.refusal()->empty_field, c.refusal->empty_field);
  }
}

// "r r g g" repeats turn 1 and would get 4 exact marks where 0 were given; with the last peg typed
// as w it is 3, with the last two 2. "g g r r" has no peg in place but all four colours, so its
// Contradiction has exact false and is about the colour-only marks. An ignored key such as 5 ends
// the refusal and goes back to typing, with the fields and the cursor kept.
INSTANTIATE_TEST_SUITE_P(
    Hard, HardKeys,
    ::testing::Values(
        HardCase{"a_guess_that_fits_is_taken", "b m w w", Mode::typing, {4, 5, 6, 6}, 4, Outcome::taken, {}},
        // Refused, the guess waits past its last field, where an edit starts:
        // Backspace clears the last peg, a colour types it again.
        HardCase{"a_contradiction_is_refused_past_the_last_field", "r r g g", Mode::refused, {1, 1, 2, 2}, 4,
                 Outcome::none, Contradiction{TurnIndex::numbered(1), true, 0, 4}},
        HardCase{"colour_only_marks_count_too", "g g r r", Mode::refused, {2, 2, 1, 1}, 4, Outcome::none,
                 Contradiction{TurnIndex::numbered(1), false, 0, 4}},
        HardCase{"backspace_clears_the_last_field", "r r g g backspace", Mode::typing, {1, 1, 2, no_peg}, 3,
                 Outcome::none, {}},
        HardCase{"and_again_the_one_before", "r r g g backspace backspace", Mode::typing, {1, 1, no_peg, no_peg},
                 2, Outcome::none, {}},
        HardCase{"a_colour_types_the_last_field_again", "r r g g w", Mode::refused, {1, 1, 2, 6}, 4,
                 Outcome::none, Contradiction{TurnIndex::numbered(1), true, 0, 3}},
        HardCase{"left_goes_onto_the_last_field", "r r g g left", Mode::typing, {1, 1, 2, 2}, 3, Outcome::none, {}},
        HardCase{"and_can_mend_the_guess", "r r g g left left left left b m w w", Mode::typing, {4, 5, 6, 6}, 4,
                 Outcome::taken, {}},
        HardCase{"or_type_its_last_pegs_anew", "r r g g backspace backspace w w", Mode::refused, {1, 1, 6, 6}, 4,
                 Outcome::none, Contradiction{TurnIndex::numbered(1), true, 0, 2}},
        HardCase{"the_message_gives_way_to_an_ignored_key", "r r g g 5", Mode::typing, {1, 1, 2, 2}, 4,
                 Outcome::none, {}},
        HardCase{"repaint_keeps_the_message", "r r g g repaint", Mode::refused, {1, 1, 2, 2}, 4,
                 Outcome::none, Contradiction{TurnIndex::numbered(1), true, 0, 4}},
        HardCase{"help_from_the_message", "r r g g ?", Mode::help, {1, 1, 2, 2}, 4, Outcome::none, {}},
        // It fits turn 1, but no code without blanks has an empty hole.
        HardCase{"an_empty_field_could_never_be_the_code", "b right w w", Mode::refused, {4, no_peg, 6, 6}, 4,
                 Outcome::none, Contradiction{TurnIndex(), true, 0, 0, true}}));

// With Enter to confirm, hard mode judges the guess when Enter is pressed.
TEST(TurnFlow, HardModeJudgesAConfirmedGuessOnEnter) {
  Round round(Settings{4, 10, true}, {3, 4, 5, 6});
  round.play({1, 1, 2, 2});
  TurnFlow flow(round.settings(), clues_of(round), true);
  for (Key key : keys_named("r r g g")) {
    flow.take(key);
  }
  // The guess contradicts turn 1, yet filling its last field does not refuse it; the check comes
  // with Enter.
  EXPECT_EQ(flow.mode(), Mode::confirming);
  EXPECT_EQ(flow.take(Key::enter).outcome, Outcome::none);
  EXPECT_EQ(flow.mode(), Mode::refused);
  EXPECT_EQ(flow.editor().position(), 4);
  // A key that edits nothing leaves the guess waiting for Enter again.
  flow.take(character_key('5'));
  EXPECT_EQ(flow.mode(), Mode::confirming);
  EXPECT_EQ(flow.take(Key::enter).outcome, Outcome::none);
  EXPECT_EQ(flow.mode(), Mode::refused);
  // home puts the cursor on the first field, and the four colours write over all the old pegs. 4 5
  // 6 6 has no 1 or 2, so it fits the turn played.
  for (Key key : keys_named("home b m w w")) {
    flow.take(key);
  }
  EXPECT_EQ(flow.mode(), Mode::confirming);
  EXPECT_EQ(flow.take(Key::enter).outcome, Outcome::taken);
}

// Written out by hand: the keys a paste may type, by colours in play,
// blanks and what the turn is doing.
TEST(TurnFlow, PastesOnlyColoursWhileTyping) {
  struct PasteCase {
    int colours;
    bool blanks;
    std::string before;  // keys typed first
    std::string pasted;
    std::string taken;  // the pasted keys it takes
  };
  // At six colours "hello world!" yields w and r, then come the six colour letters; c, o, R, q and
  // ? are left out. At eight, o and c are colours, so the o of hello and of world count too. h and
  // l are keys of the turn, for the hint and the list, but a paste does not type them.
  const PasteCase cases[] = {
      {6, false, "", "hello world! ybgrmwco Rq?", "wrybgrmw"},
      {8, false, "", "hello world! ybgrmwco", "oworybgrmwco"},
      {2, false, "", "rgby", "rg"},
      {6, true, "", "r g\n", "r g"},
      {6, false, "", "r g", "rg"},
      {6, false, "?", "rgb", ""},
      {6, false, "q", "rgb", ""},
  };
  for (const PasteCase& c : cases) {
    const Settings settings{4, 10, false, Variant{c.colours, false, c.blanks}};
    TurnFlow flow(settings, {});
    // ? opens the help and q the question about leaving, and in both states no pasted key is let
    // through.
    for (char key : c.before) {
      flow.take(character_key(key));
    }
    std::string taken;
    for (char key : c.pasted) {
      // pastes just answers, and the key is not given to take, so no field fills up and more than
      // four pegs can be listed.
      if (flow.pastes(character_key(key))) {
        taken += key;
      }
    }
    EXPECT_EQ(taken, c.taken) << c.colours << " " << c.blanks << " " << c.before << " " << c.pasted;
  }
}

TEST(TurnFlow, ACapitalNamesTheColourToNote) {
  const Round round(Settings{4, 10, false}, {1, 2, 3, 4});
  TurnFlow flow(round.settings(), clues_of(round));
  EXPECT_EQ(flow.take(character_key('M')).noted, PegColor(5));
  EXPECT_EQ(flow.take(character_key('W')).noted, PegColor(6));
}

TEST(ColourNotes, CycleRuledOutThenInTheCodeThenNone) {
  ColourNotes notes;
  EXPECT_EQ(notes.of(1), ColourNotes::Note::none);
  // Three calls go once round: none, ruled out, in the code, none. Colour 2 is looked at midway to
  // show that its note is not touched by those of colour 1.
  notes.cycle(1);
  EXPECT_EQ(notes.of(1), ColourNotes::Note::ruled_out);
  notes.cycle(1);
  EXPECT_EQ(notes.of(1), ColourNotes::Note::in_code);
  EXPECT_EQ(notes.of(2), ColourNotes::Note::none);
  notes.cycle(1);
  EXPECT_EQ(notes.of(1), ColourNotes::Note::none);
  notes.cycle(3);
  notes.clear();
  EXPECT_EQ(notes.of(3), ColourNotes::Note::none);
  // An empty hole is accepted but gets no note: one cycle leaves it at none.
  notes.cycle(no_peg);
  EXPECT_EQ(notes.of(no_peg), ColourNotes::Note::none);
}

TEST(TurnFlow, SaysWhatToDraw) {
  const Round round(Settings{4, 10, false}, {1, 2, 3, 4});
  TurnFlow flow(round.settings(), clues_of(round));
  EXPECT_EQ(flow.take(character_key('r')).change, Change::input);
  // A capital changes nothing in the guess; what it asks for is in the outcome.
  EXPECT_EQ(flow.take(character_key('R')).change, Change::nothing);
  EXPECT_EQ(flow.take(Key::repaint).change, Change::screen);
  EXPECT_EQ(flow.take(character_key('?')).change, Change::help);
  // Closing the help shows the board beneath it again.
  EXPECT_EQ(flow.take(character_key('x')).change, Change::screen);
  EXPECT_EQ(flow.take(character_key('q')).change, Change::input);
  EXPECT_EQ(flow.take(character_key('n')).change, Change::input);
}

}  // namespace
