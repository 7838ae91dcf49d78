/*
 * Builds the text of a guided round from the settings, the round and the solver. The constructor
 * settles the code once, and no method changes it or anything else afterwards, so each page is
 * worked out afresh from its arguments. opening and after_turn both end their advice with
 * suggestion, which takes the solver's guess and measures it by the codes its marks could leave.
 * after_turn reads the turn just played, so it has to be called once that turn is in the round.
 * key_after and keys_so_far follow one schedule of keys and have to be changed together.
 */
#include "lesson.h"
#include "translation.h"

#include <algorithm>
#include <map>
#include <optional>

#include "analysis.h"
#include "colour_words.h"
#include "colours.h"
#include "possible_codes.h"
#include "scoring.h"
#include "sentences.h"

namespace {

// The colours of a lesson's code, in an order that spreads them over the
// first colours' keys: those in play, then again where it is longer.
constexpr int lesson_order[] = {4, 3, 1, 2, 6, 5, 7, 8};

std::string turns_text(std::size_t count) {
  return fill(tr_n("{1} turn", "{1} turns", static_cast<long>(count)), {std::to_string(count)});
}

// "no red mark", "1 white mark", "2 red marks".
std::string marks_of_kind(int count, bool exact) {
  // Zero has words of its own, since both plural forms would print a figure.
  if (count == 0) {
    return exact ? tr("no red mark") : tr("no white mark");
  }
  return fill(exact ? tr_n("{1} red mark", "{1} red marks", count) : tr_n("{1} white mark", "{1} white marks", count),
              {std::to_string(count)});
}

// R G B Y and the keys that type it.
std::string guess_and_keys(const Guess& guess) {
  // The keys stand in the order of the pegs, with a space before each but the first. A peg without
  // a colour has no key and shows as "-", which is also what the line mode takes for an empty
  // field.
  std::string keys;
  for (PegColor peg : guess) {
    const Colour* colour = colour_of(peg);
    keys += std::string(keys.empty() ? "" : " ") + (colour != nullptr ? std::string(1, words_of(*colour).key) : "-");
  }
  return fill(tr("{1} (keys {2})"), {initials_of(guess), keys});
}

// A count of tenths as a figure with one decimal.
std::string tenths(long long value) { return std::to_string(value / 10) + "." + std::to_string(value % 10); }

}  // namespace

Lesson::Lesson(const Settings& settings) : settings_(settings) {
  std::vector<PegColor> in_play;
  // Colours out of play are skipped and the order is kept: six colours give 4 3 1 2 6 5, four give
  // 4 3 1 2.
  for (int colour : lesson_order) {
    if (colour <= settings.variant.colours) {
      in_play.push_back(PegColor(colour));
    }
  }
  // The run starts again once it is used up: six pegs in four colours give 4 3 1 2 4 3. A code no
  // longer than the run repeats no colour, as the variant without repeats needs. At least one
  // colour has to be in play, or the remainder would divide by zero.
  for (int i = 0; i < settings.code_length; ++i) {
    code_.push_back(in_play[static_cast<std::size_t>(i) % in_play.size()]);
  }
}

std::vector<std::string> Lesson::opening(const Solver& solver) const {
  const Variant& variant = settings_.variant;
  // TRANSLATORS: {1} counts the pegs, {2} the colours, {3} the turns ("10 turns").
  std::string puzzle = fill(tr("A short lesson: a code of {1} pegs is hidden, each peg one of {2} colors, and you "
                               "have {3} to find it."),
                            {std::to_string(settings_.code_length), std::to_string(variant.colours),
                             turns_text(static_cast<std::size_t>(settings_.max_guesses))});
  // These additions begin with a space because they continue the same paragraph.
  if (variant.no_repeats) {
    puzzle += tr(" No color is in it twice.");
  }
  if (variant.blanks) {
    puzzle += tr(" A hole of it may be empty, and an empty field of a guess is a guess of an empty hole.");
  }
  // The list is set into the middle of the keys' paragraph, so its last colour ends with a full
  // stop instead of a comma.
  std::string listed;
  for (int i = 0; i < variant.colours; ++i) {
    const ColourWords& words = words_of(colours[i]);
    listed += fill(i + 1 < variant.colours ? tr("{1} {2}, ") : tr("{1} {2}."), {std::string(1, words.key), words.name});
  }
  std::string keys = fill(tr("Each color has a key: {1} A guess is a key for each peg, in order."), {listed});
  if (variant.blanks) {
    keys += tr(" Space types an empty field on the board, and - line by line.");
  }
  keys += tr(" q leaves the lesson.");
  // With no clues every code of the setting still fits, so this suggestion weighs its guess
  // against all of them.
  return {puzzle, keys, tr("After each guess come its marks, and this lesson says what they tell."),
          suggestion({}, solver, settings_.max_guesses, Moment::first_guess)};
}

// The solver picks the guess; what it promises is counted here, over the codes that fit the clues.
// At least one code has to fit, since the average divides by their number.
std::string Lesson::suggestion(const std::vector<Clue>& clues, const Solver& solver, int turns_left,
                               Moment moment) const {
  const std::vector<int> left = solver.consistent(clues);
  const Guess guess = solver.next_guess(clues, turns_left, settings_.hard);
  // With a single code left there is nothing to split. The sentence calls the guess that code, so
  // it relies on the solver playing it.
  if (left.size() == 1) {
    return fill(tr("The next guess should be that code: {1}."), {guess_and_keys(guess)});
  }
  // What its marks could leave: the codes that fit, grouped by the marks
  // this guess would get from each.
  const PackedCode packed = PackedCode::of(guess);
  std::map<std::pair<int, int>, std::size_t> groups;
  bool fits = false;
  for (int index : left) {
    const PackedCode& code = solver.codes()[static_cast<std::size_t>(index)];
    const Marks marks = score_packed(code, packed);
    ++groups[{marks.exact, marks.colour_only}];
    // Only a code equal to the guess scores red on every peg, so this tells whether the guess is
    // itself still possible.
    fits = fits || marks.exact == settings_.code_length;
  }
  std::size_t most = 0;
  long long squares = 0;
  for (const auto& group : groups) {
    most = std::max(most, group.second);
    squares += static_cast<long long>(group.second) * static_cast<long long>(group.second);
  }
  const auto count = static_cast<long long>(left.size());
  // A code is as likely as any other: the codes a guess leaves are, on
  // average, the sum of each group's size times its chance.
  const long long average = (squares * 10 + count / 2) / count;
  // TRANSLATORS: {1} the guess and its keys, {2} and {3} counts of codes,
  // {4} an average, as "4.2".
  const std::string guess_text = guess_and_keys(guess);
  const std::string most_text = std::to_string(most);
  const std::string all_text = std::to_string(left.size());
  const std::string average_text = tenths(average);
  if (moment == Moment::first_guess) {
    return fill(tr("A good first guess is {1}: whatever its marks, no more than {2} of the {3} codes will be left, "
                   "and {4} on average."),
                {guess_text, most_text, all_text, average_text});
  }
  return fill(fits ? tr("A good next guess is {1}: whatever its marks, no more than {2} of these {3} codes will be "
                        "left, and {4} on average; it is one of them, so it may be the code itself.")
                   : tr("A good next guess is {1}: whatever its marks, no more than {2} of these {3} codes will be "
                        "left, and {4} on average; it cannot be the code itself, and is chosen for what its marks "
                        "will tell."),
              {guess_text, most_text, all_text, average_text});
}

// Each text appears after exactly its own turn. From the sixth turn on the result is empty, and
// after_turn then adds no paragraph.
std::string Lesson::key_after(int turns_played) const {
  switch (turns_played) {
    case 1:
      // The line mode has no fields: its lines are mended as typed.
      return tr("New keys: on the board, Left and Right move between the fields, and Backspace clears the one "
                "before the cursor, to mend a guess before its last peg; line by line, a guess is mended before "
                "Enter.");
    case 2:
      // The figure is the list's own limit, so the text stays true if that limit changes.
      return fill(tr("New key: l lists the codes still possible once there are {1} or fewer; above that it says how "
                     "many."),
                  {std::to_string(PossibleCodes::most_listed)});
    case 3:
      return tr("New key: h gives a hint: how many codes are left and a guess to try.");
    case 4:
      return tr("New key: ? shows the help: every key, and the marking rule with examples.");
    case 5:
      return fill(tr("New keys: a color's capital, such as {1}, notes it in the legend: once for ruled out, twice for "
                     "in the code, three times for no note."),
                  {std::string(1, words_of(colours[0]).letter)});
    default:
      return "";
  }
}

// The round must hold at least one turn: back() has no meaning on an empty one, and the size less
// one would wrap around.
std::vector<std::string> Lesson::after_turn(const Round& round, const Solver& solver) const {
  const int played = static_cast<int>(round.turns().size());
  const Turn& turn = round.turns().back();
  const TurnIndex latest = TurnIndex::at(round.turns().size() - 1);
  const Marks marks = marks_of(turn.markers);
  std::vector<std::string> page = {fill(tr("Turn {1}: {2} got {3} and {4}."),
                                        {std::to_string(latest.number()), initials_of(turn.guess),
                                         marks_of_kind(marks.exact, true), marks_of_kind(marks.colour_only, false)})};
  // A broken code ends the page here, as there are no codes left to count and no guess to suggest.
  if (marks.exact == settings_.code_length) {
    page.emplace_back(tr("All red: every peg is the right color in the right place, and the code is broken."));
    return page;
  }
  if (marks.exact > 0) {
    page.emplace_back(tr("A red mark says a peg of the guess is the right color in the right place."));
  }
  if (marks.colour_only > 0) {
    page.emplace_back(tr("A white mark says a peg is a right color, but in a wrong place."));
  }
  if (marks.exact == 0 && marks.colour_only == 0) {
    page.emplace_back(tr("No mark at all: none of its colors is in the code."));
  }
  if (played == 1) {
    page.emplace_back(tr("The marks are sorted, so they say how many pegs, never which ones."));
  }
  const std::vector<Clue> clues = clues_of(round);
  // A guess the earlier marks had ruled out tells less than one that
  // might have won: said with the turn that ruled it out.
  const std::vector<Clue> before(clues.begin(), clues.end() - 1);
  // The latest clue is left out on purpose. A guess that did not win never fits its own marks, so
  // with that clue included every such guess would be reported as ruled out.
  if (const std::optional<Contradiction> ruled_out =
          first_contradiction(before, turn.guess, settings_.variant.blanks)) {
    page.push_back(fill(tr("It could not have been the code: {1}."),
                        {sentences::refusal(*ruled_out, TR_C("mark", "red"), TR_C("mark", "white"))}));
  }
  // Here the latest clue counts too, so the figure is what remains after this turn.
  const std::size_t left = solver.consistent(clues).size();
  const std::string all = std::to_string(solver.codes().size());
  page.push_back(left == 1 ? fill(tr("Only 1 of the {1} codes is still possible: no other would have given every "
                                    "guess its marks."),
                                 {all})
                           : fill(tr("Of the {1} codes, {2} are still possible: only they would have given every guess "
                                     "so far the marks it got."),
                                  {all, std::to_string(left)}));
  // A round lost on its last turn still gets the count above, but has no turn left for a
  // suggestion or a new key.
  if (round.over()) {
    return page;
  }
  page.push_back(suggestion(clues, solver, settings_.max_guesses - played, Moment::after_a_guess));
  const std::string key = key_after(played);
  if (!key.empty()) {
    page.push_back(key);
  }
  return page;
}

// Only the first paragraph depends on the outcome: the code is spelled out just for a player who
// did not find it.
std::vector<std::string> Lesson::closing(const Round& round) const {
  const std::size_t turns = round.turns().size();
  return {
      round.won() ? fill(tr("You broke the code in {1}."), {turns_text(turns)})
                  : fill(tr("The code was {1}."), {initials_of(round.code())}),
      tr("What the rest of the game is for:"),
      tr("The help (? or F1) shows every key, the marking rule with worked examples, and the setting in play."),
      tr("A hint (h) or the list (l) helps when you are stuck; a round with either counts as assisted, and in no "
         "streak."),
      tr("Hard mode (--hard) takes only a guess that fits every earlier turn's marks: a way to play with all that "
         "the marks have told."),
      tr("The analysis, printed when the game ends, shows for each guess the codes it left and what it cost against "
         "perfect play: where a round could have been shorter."),
      tr("This lesson is recorded as a lesson: it counts in no figure, and it has no game ID to share."),
  };
}

std::vector<std::string> Lesson::keys_so_far(int turns_played) const {
  // TRANSLATORS: lines of the panel, 18 columns each.
  std::vector<std::string> keys = {tr("Lesson keys:"), colour_keys(settings_.variant.colours), tr("q leave")};
  // The table is set up once, so it holds the strings only marked for translation; tr looks each
  // up when the panel is built.
  static const char* const introduced[] = {N_("Left Right Bksp"), N_("l codes left"), N_("h hint"), N_("? help")};
  // Entry i is the key that key_after introduces after turn i + 1, and the second bound keeps
  // longer rounds inside the table. After two turns the panel has gained "Left Right Bksp" and "l
  // codes left".
  for (int i = 0; i < turns_played && i < 4; ++i) {
    keys.emplace_back(tr(introduced[i]));
  }
  // Apart from the table because its text is filled with the capitals of the colours in play. It
  // stays for the rest of the round.
  if (turns_played >= 5) {
    keys.push_back(fill(tr("{1} notes"), {colour_keys(settings_.variant.colours, KeyCase::capital)}));
  }
  return keys;
}
