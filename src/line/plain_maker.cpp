/*
 * Plays the game with the sides changed, in plain lines: the session guesses and the player types
 * marks. PlainMaker reads and words the lines, while MakerSession holds the turns, judges the
 * marks and finds conflicts. A round repeats guess and marks until the session calls it over,
 * going back to an earlier turn when marks contradict each other, and then checks them against the
 * player's code if one is typed.
 */
#include "plain_maker.h"

#include <algorithm>
#include <optional>
#include <string>

#include "analysis.h"
#include "colour_words.h"
#include "colours.h"
#include "line_io.h"
#include "round_record.h"
#include "sentences.h"
#include "terminal_taking.h"
#include "terminal_state.h"
#include "visible_text.h"

namespace {

// Marks as two numbers, "2 1" or "21", or as the marks themselves, "XXo.".
std::optional<Marks> marks_of_line(const std::string& keys) {
  // Expects a squeezed line, so "2 1" arrives as "21" and "XXo." as "xxo.", and both give exact 2
  // and colour_only 1. Marks may come in any order, and dots add nothing. Whether the numbers suit
  // the code is not checked here: the caller asks the session's refusal.
  Marks marks;
  if (keys.size() == 2 && std::isdigit(static_cast<unsigned char>(keys[0])) &&
      std::isdigit(static_cast<unsigned char>(keys[1]))) {
    marks.exact = keys[0] - '0';
    marks.colour_only = keys[1] - '0';
    return marks;
  }
  // Without this an empty line would pass the loop and count as no marks at all; a guess with
  // nothing right is typed as 00 or as dots.
  if (keys.empty()) {
    return std::nullopt;
  }
  for (char c : keys) {
    if (c == 'x') {
      ++marks.exact;
    } else if (c == 'o') {
      ++marks.colour_only;
    } else if (c != '.') {
      return std::nullopt;
    }
  }
  return marks;
}

class PlainMaker : private LineIo {
 public:
  PlainMaker(MakerSession& session, std::FILE* in, std::FILE* out) : LineIo(in, out), session_(session) {}

  void play() {
    const Settings& settings = session_.settings();
    say("Kolorwright, the other side: think of a code of " + std::to_string(settings.code_length) + " pegs (" +
        colour_keys(settings.variant.colours) + (settings.variant.blanks ? ", or empty" : "") +
        "), and the solver breaks it in " + std::to_string(settings.max_guesses) + turns_word(settings.max_guesses) +
        ". Mark each guess with two numbers: the pegs of the right color in the right place, then those of a "
        "right color in a wrong place, as 2 1, or as marks, XXo.; q leaves.");
    for (;;) {
      if (!play_round()) {
        return;
      }
      if (!wants_another()) {
        return;
      }
    }
  }

 private:
  // False when the player left or the input ended.
  bool play_round() {
    // Leaving midway returns before end_round, so such a round is neither checked nor recorded
    // here.
    session_.begin_round();
    const Settings& settings = session_.settings();
    while (!session_.over()) {
      ask("Turn " + std::to_string(session_.turn().number()) + " of " + std::to_string(settings.max_guesses) +
          ": the solver guesses " + initials_of(session_.guess()) + ". Marks: ");
      std::string line;
      if (!read_line(line)) {
        return false;
      }
      const std::string keys = squeezed(line);
      if (keys == "q") {
        return false;
      }
      const std::optional<Marks> marks = marks_of_line(keys);
      if (!marks) {
        say("'" + visible_text(line) + "' is no marks: give two numbers, as 2 1, or the marks, as XXo. Try again.");
        continue;
      }
      // Asked before mark, so refused marks never reach it and the loop puts the question again.
      const std::string why = session_.refusal(*marks);
      if (!why.empty()) {
        say(why + ". Try again.");
        continue;
      }
      const MakerSession::Step step = session_.mark(*marks);
      if (step.conflict.empty()) {
        // The turn just marked is the last one in marked(), at its size less one.
        say("Turn " + std::to_string(TurnIndex::at(session_.marked().size() - 1).number()) + ": " +
            initials_of(session_.marked().back().guess) +
            ", " + marks_text(*marks, settings.code_length) + ": " +
            count_of(static_cast<int>(step.fitting), "code fits", "codes fit") + " every mark.");
        continue;
      }
      // These marks cannot all be right. Once the player has chosen a turn, the loop asks for
      // marks again at whatever turn the session then stands on.
      say(conflict_sentence(step.conflict) + ".");
      if (!ask_which_to_correct(step.conflict)) {
        return false;
      }
    }
    end_round();
    return true;
  }

  // The turn whose marks to give again, among those that cannot all be
  // right: the latest by default.
  bool ask_which_to_correct(const std::vector<TurnIndex>& conflict) {
    const TurnIndex latest = session_.turn();
    std::string turns;
    for (std::size_t i = 0; i < conflict.size(); ++i) {
      // Turns 1, 3 and 4 read as "1, 3 or 4".
      turns += (i == 0 ? "" : i + 1 == conflict.size() ? " or " : ", ") + std::to_string(conflict[i].number());
    }
    for (;;) {
      ask("Which turn's marks were wrong? (" + turns + "; [" + std::to_string(latest.number()) + "]) ");
      std::string answer;
      if (!read_line(answer)) {
        return false;
      }
      const std::string word = squeezed(answer);
      if (word == "q") {
        return false;
      }
      // The latest turn needs no call to correct: the caller's loop simply asks for its marks
      // again.
      if (word.empty() || word == std::to_string(latest.number())) {
        return true;
      }
      // Two digits at most keep std::stoi from throwing or overflowing, and the word is not empty
      // here. Anything else, such as "3x" or "123", becomes 0.
      const TurnIndex turn = TurnIndex::numbered(
          word.size() <= 2 && word.find_first_not_of("0123456789") == std::string::npos ? std::stoi(word) : 0);
      // Only a turn named in the conflict may be corrected; other answers bring the question back.
      if (turn != latest && std::find(conflict.begin(), conflict.end(), turn) != conflict.end()) {
        session_.correct(turn);
        say("The solver plays again from turn " + std::to_string(turn.number()) + ".");
        return true;
      }
      say("Turn " + turns + ", please: no other turn put right would mend them.");
    }
  }

  void end_round() {
    const Settings& settings = session_.settings();
    const int turns = static_cast<int>(session_.marked().size());
    say(session_.broken() ? "The solver broke your code in " + std::to_string(turns) + turns_word(turns) + "."
                          : "The solver did not break your code in " + std::to_string(turns) + turns_word(turns) +
                                ".");
    ask("Type your code to check every mark, or an empty line to pass: ");
    std::string line;
    std::optional<Code> code;
    // The end of input, an empty line and a line that makes no code all leave code empty, which
    // skips the check but not the recording.
    if (read_line(line) && !squeezed(line).empty()) {
      code = code_of(squeezed(line), session_.settings());
      if (!code) {
        say("That is no code of " + std::to_string(settings.code_length) + " pegs; the marks stay unchecked.");
      }
    }
    if (code) {
      const std::vector<TurnIndex> wrong = session_.wrong_marks(*code);
      // Each wrong turn is scored afresh from the typed code and its guess, to show the player's
      // marks beside the right ones.
      for (TurnIndex turn : wrong) {
        const Clue& clue = session_.marked()[turn.position()];
        say("Turn " + std::to_string(turn.number()) + " was marked " + marks_text(clue.marks, settings.code_length) +
            "; the code gives " +
            marks_text(score_packed(PackedCode::of(*code), PackedCode::of(clue.guess)), settings.code_length) + ".");
      }
      if (wrong.empty()) {
        say("Every mark was right.");
      }
    }
    // Runs with or without a code, so every round that reaches its end is recorded.
    session_.record(code);
    const double average = session_.known_average();
    // The average is told only when it is above zero.
    if (average > 0) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", average);
      say(std::string("Over every code of this setting, the solver averages ") + text + " turns.");
    }
  }

  MakerSession& session_;
};

}  // namespace

// Returns 0 however the play ended, whether the player declined another round, typed q or ran out
// of input. The farewell goes to stderr, apart from the lines written to out.
int run_plain_maker(MakerSession& session, std::FILE* in, std::FILE* out, const TerminalTaking& take) {
  note_terminal_given_back();
  take([] {});
  PlainMaker game(session, in, out);
  game.play();
  // What was said is out before anything that may wait, and before the
  // farewell on the other stream.
  std::fflush(out);
  session.flush();
  std::fputs(session.farewell().c_str(), stderr);
  return 0;
}
