#include "plain_maker.h"
#include "translation.h"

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
  Marks marks;
  if (keys.size() == 2 && std::isdigit(static_cast<unsigned char>(keys[0])) &&
      std::isdigit(static_cast<unsigned char>(keys[1]))) {
    marks.exact = keys[0] - '0';
    marks.colour_only = keys[1] - '0';
    return marks;
  }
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
    // TRANSLATORS: {1} counts the pegs, {2} lists the keys, {3} the turns.
    const char* pattern =
        settings.variant.blanks
            ? tr_n("Kolorwright, the other side: think of a code of {1} pegs ({2}, or empty), and the solver breaks it "
                   "in {3} turn. Mark each guess with two numbers: the pegs of the right color in the right place, "
                   "then those of a right color in a wrong place, as 2 1, or as marks, XXo.; q leaves.",
                   "Kolorwright, the other side: think of a code of {1} pegs ({2}, or empty), and the solver breaks it "
                   "in {3} turns. Mark each guess with two numbers: the pegs of the right color in the right place, "
                   "then those of a right color in a wrong place, as 2 1, or as marks, XXo.; q leaves.",
                   settings.max_guesses)
            : tr_n("Kolorwright, the other side: think of a code of {1} pegs ({2}), and the solver breaks it in {3} "
                   "turn. Mark each guess with two numbers: the pegs of the right color in the right place, then "
                   "those of a right color in a wrong place, as 2 1, or as marks, XXo.; q leaves.",
                   "Kolorwright, the other side: think of a code of {1} pegs ({2}), and the solver breaks it in {3} "
                   "turns. Mark each guess with two numbers: the pegs of the right color in the right place, then "
                   "those of a right color in a wrong place, as 2 1, or as marks, XXo.; q leaves.",
                   settings.max_guesses);
    say(fill(pattern, {std::to_string(settings.code_length), colour_keys(settings.variant.colours),
                       std::to_string(settings.max_guesses)}));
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
    session_.begin_round();
    const Settings& settings = session_.settings();
    while (!session_.over()) {
      ask(fill(tr("Turn {1} of {2}: the solver guesses {3}. Marks: "),
               {std::to_string(session_.turn().number()), std::to_string(settings.max_guesses),
                initials_of(session_.guess())}));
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
        say(fill(tr("'{1}' is no marks: give two numbers, as 2 1, or the marks, as XXo. Try again."),
                 {visible_text(line)}));
        continue;
      }
      const std::string why = session_.refusal(*marks);
      if (!why.empty()) {
        say(fill(tr("{1}. Try again."), {why}));
        continue;
      }
      const MakerSession::Step step = session_.mark(*marks);
      if (step.conflict.empty()) {
        say(fill(tr_n("Turn {1}: {2}, {3}: {4} code fits every mark.", "Turn {1}: {2}, {3}: {4} codes fit every mark.",
                      static_cast<long>(step.fitting)),
                 {std::to_string(TurnIndex::at(session_.marked().size() - 1).number()),
                  initials_of(session_.marked().back().guess), marks_text(*marks, settings.code_length),
                  std::to_string(step.fitting)}));
        continue;
      }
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
      const std::string number = std::to_string(conflict[i].number());
      turns = i == 0 ? number
            : i + 1 == conflict.size() ? fill(tr("{1} or {2}"), {turns, number})
                                       : turns + tr(", ") + number;
    }
    for (;;) {
      ask(fill(tr("Which turn's marks were wrong? ({1}; [{2}]) "), {turns, std::to_string(latest.number())}));
      std::string answer;
      if (!read_line(answer)) {
        return false;
      }
      const std::string word = squeezed(answer);
      if (word == "q") {
        return false;
      }
      if (word.empty() || word == std::to_string(latest.number())) {
        return true;
      }
      const TurnIndex turn = TurnIndex::numbered(
          word.size() <= 2 && word.find_first_not_of("0123456789") == std::string::npos ? std::stoi(word) : 0);
      if (turn != latest && std::find(conflict.begin(), conflict.end(), turn) != conflict.end()) {
        session_.correct(turn);
        say(fill(tr("The solver plays again from turn {1}."), {std::to_string(turn.number())}));
        return true;
      }
      say(fill(tr("Turn {1}, please: no other turn put right would mend them."), {turns}));
    }
  }

  void end_round() {
    const Settings& settings = session_.settings();
    const int turns = static_cast<int>(session_.marked().size());
    say(fill(session_.broken() ? tr_n("The solver broke your code in {1} turn.", "The solver broke your code in {1} turns.", turns)
                               : tr_n("The solver did not break your code in {1} turn.",
                                      "The solver did not break your code in {1} turns.", turns),
             {std::to_string(turns)}));
    ask(tr("Type your code to check every mark, or an empty line to pass: "));
    std::string line;
    std::optional<Code> code;
    if (read_line(line) && !squeezed(line).empty()) {
      code = code_of(squeezed(line), session_.settings());
      if (!code) {
        say(fill(tr("That is no code of {1} pegs; the marks stay unchecked."), {std::to_string(settings.code_length)}));
      }
    }
    if (code) {
      const std::vector<TurnIndex> wrong = session_.wrong_marks(*code);
      for (TurnIndex turn : wrong) {
        const Clue& clue = session_.marked()[turn.position()];
        say(fill(tr("Turn {1} was marked {2}; the code gives {3}."),
                 {std::to_string(turn.number()), marks_text(clue.marks, settings.code_length),
                  marks_text(score_packed(PackedCode::of(*code), PackedCode::of(clue.guess)), settings.code_length)}));
      }
      if (wrong.empty()) {
        say(tr("Every mark was right."));
      }
    }
    session_.record(code);
    const double average = session_.known_average();
    if (average > 0) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", average);
      say(fill(tr("Over every code of this setting, the solver averages {1} turns."), {text}));
    }
  }

  MakerSession& session_;
};

}  // namespace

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
