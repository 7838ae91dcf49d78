#include "lesson.h"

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

std::string turns_text(std::size_t count) { return std::to_string(count) + (count == 1 ? " turn" : " turns"); }

std::string marks_of_kind(int count, const char* kind) {
  if (count == 0) {
    return std::string("no ") + kind + " mark";
  }
  return std::to_string(count) + " " + kind + (count == 1 ? " mark" : " marks");
}

// R G B Y and the keys that type it.
std::string guess_and_keys(const Guess& guess) {
  std::string keys;
  for (PegColor peg : guess) {
    const Colour* colour = colour_of(peg);
    keys += std::string(keys.empty() ? "" : " ") + (colour != nullptr ? std::string(1, colour->key) : "-");
  }
  return initials_of(guess) + " (keys " + keys + ")";
}

// A count of tenths as a figure with one decimal.
std::string tenths(long long value) { return std::to_string(value / 10) + "." + std::to_string(value % 10); }

}  // namespace

Lesson::Lesson(const Settings& settings) : settings_(settings) {
  std::vector<PegColor> in_play;
  for (int colour : lesson_order) {
    if (colour <= settings.variant.colours) {
      in_play.push_back(PegColor(colour));
    }
  }
  for (int i = 0; i < settings.code_length; ++i) {
    code_.push_back(in_play[static_cast<std::size_t>(i) % in_play.size()]);
  }
}

std::vector<std::string> Lesson::opening(const Solver& solver) const {
  const Variant& variant = settings_.variant;
  std::string puzzle = "A short lesson: a code of " + std::to_string(settings_.code_length) +
                       " pegs is hidden, each peg one of " + std::to_string(variant.colours) +
                       " colors, and you have " + turns_text(static_cast<std::size_t>(settings_.max_guesses)) +
                       " to find it.";
  if (variant.no_repeats) {
    puzzle += " No color is in it twice.";
  }
  if (variant.blanks) {
    puzzle += " A hole of it may be empty, and an empty field of a guess is a guess of an empty hole.";
  }
  std::string keys = "Each color has a key: ";
  for (int i = 0; i < variant.colours; ++i) {
    keys += std::string(1, colours[i].key) + " " + colours[i].name + (i + 1 < variant.colours ? ", " : ".");
  }
  keys += " A guess is a key for each peg, in order.";
  if (variant.blanks) {
    keys += " Space types an empty field on the board, and - line by line.";
  }
  keys += " q leaves the lesson.";
  return {puzzle, keys, "After each guess come its marks, and this lesson says what they tell.",
          suggestion({}, solver, settings_.max_guesses, true)};
}

std::string Lesson::suggestion(const std::vector<Clue>& clues, const Solver& solver, int turns_left,
                               bool first) const {
  const std::vector<int> left = solver.consistent(clues);
  const Guess guess = solver.next_guess(clues, turns_left, settings_.hard);
  if (left.size() == 1) {
    return "The next guess should be that code: " + guess_and_keys(guess) + ".";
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
  std::string text = std::string(first ? "A good first guess is " : "A good next guess is ") +
                     guess_and_keys(guess) + ": whatever its marks, no more than " + std::to_string(most) +
                     " of " + (first ? "the " : "these ") + std::to_string(left.size()) +
                     " codes will be left, and " + tenths(average) + " on average";
  if (first) {
    return text + ".";
  }
  return text + (fits ? "; it is one of them, so it may be the code itself."
                      : "; it cannot be the code itself, and is chosen for what its marks will tell.");
}

std::string Lesson::key_after(int turns_played) const {
  switch (turns_played) {
    case 1:
      // The line mode has no fields: its lines are mended as typed.
      return "New keys: on the board, Left and Right move between the fields, and Backspace clears the one "
             "before the cursor, to mend a guess before its last peg; line by line, a guess is mended before "
             "Enter.";
    case 2:
      return "New key: l lists the codes still possible once there are " +
             std::to_string(PossibleCodes::most_listed) + " or fewer; above that it says how many.";
    case 3:
      return "New key: h gives a hint: how many codes are left and a guess to try.";
    case 4:
      return "New key: ? shows the help: every key, and the marking rule with examples.";
    case 5:
      return "New keys: a color's capital, such as " + std::string(1, static_cast<char>(colours[0].key - 'a' + 'A')) +
             ", notes it in the legend: once for ruled out, twice for in the code, three times for no note.";
    default:
      return "";
  }
}

std::vector<std::string> Lesson::after_turn(const Round& round, const Solver& solver) const {
  const int played = static_cast<int>(round.turns().size());
  const Turn& turn = round.turns().back();
  const TurnIndex latest = TurnIndex::at(round.turns().size() - 1);
  const Marks marks = marks_of(turn.markers);
  std::vector<std::string> page = {"Turn " + std::to_string(latest.number()) + ": " + initials_of(turn.guess) +
                                   " got " + marks_of_kind(marks.exact, "red") + " and " +
                                   marks_of_kind(marks.colour_only, "white") + "."};
  if (marks.exact == settings_.code_length) {
    page.emplace_back("All red: every peg is the right color in the right place, and the code is broken.");
    return page;
  }
  if (marks.exact > 0) {
    page.emplace_back("A red mark says a peg of the guess is the right color in the right place.");
  }
  if (marks.colour_only > 0) {
    page.emplace_back("A white mark says a peg is a right color, but in a wrong place.");
  }
  if (marks.exact == 0 && marks.colour_only == 0) {
    page.emplace_back("No mark at all: none of its colors is in the code.");
  }
  if (played == 1) {
    page.emplace_back("The marks are sorted, so they say how many pegs, never which ones.");
  }
  const std::vector<Clue> clues = clues_of(round);
  // A guess the earlier marks had ruled out tells less than one that
  // might have won: said with the turn that ruled it out.
  const std::vector<Clue> before(clues.begin(), clues.end() - 1);
  if (const std::optional<Contradiction> ruled_out =
          first_contradiction(before, turn.guess, settings_.variant.blanks)) {
    page.push_back("It could not have been the code: " + sentences::refusal(*ruled_out, "red", "white") + ".");
  }
  const std::size_t left = solver.consistent(clues).size();
  const std::string all = std::to_string(solver.codes().size());
  page.push_back(left == 1 ? "Only 1 of the " + all +
                                 " codes is still possible: no other would have given every guess its marks."
                           : "Of the " + all + " codes, " + std::to_string(left) +
                                 " are still possible: only they would have given every guess so far the marks "
                                 "it got.");
  if (round.over()) {
    return page;
  }
  page.push_back(suggestion(clues, solver, settings_.max_guesses - played, false));
  const std::string key = key_after(played);
  if (!key.empty()) {
    page.push_back(key);
  }
  return page;
}

std::vector<std::string> Lesson::closing(const Round& round) const {
  const std::size_t turns = round.turns().size();
  return {
      round.won() ? "You broke the code in " + turns_text(turns) + "."
                  : "The code was " + initials_of(round.code()) + ".",
      "What the rest of the game is for:",
      "The help (? or F1) shows every key, the marking rule with worked examples, and the setting in play.",
      "A hint (h) or the list (l) helps when you are stuck; a round with either counts as assisted, and in no "
      "streak.",
      "Hard mode (--hard) takes only a guess that fits every earlier turn's marks: a way to play with all that "
      "the marks have told.",
      "The analysis, printed when the game ends, shows for each guess the codes it left and what it cost against "
      "perfect play: where a round could have been shorter.",
      "This lesson is recorded as a lesson: it counts in no figure, and it has no game ID to share.",
  };
}

std::vector<std::string> Lesson::keys_so_far(int turns_played) const {
  std::vector<std::string> keys = {"Lesson keys:", colour_keys(settings_.variant.colours), "q leave"};
  static const char* const introduced[] = {"Left Right Bksp", "l codes left", "h hint", "? help"};
  for (int i = 0; i < turns_played && i < 4; ++i) {
    keys.emplace_back(introduced[i]);
  }
  if (turns_played >= 5) {
    keys.push_back(colour_keys(settings_.variant.colours, KeyCase::capital) + " notes");
  }
  return keys;
}
