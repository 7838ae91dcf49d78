#include "plain_session.h"
#include "translation.h"

#include <cctype>
#include <string>
#include <vector>

#include "analysis.h"
#include "colour_words.h"
#include "colours.h"
#include "echo_off.h"
#include "line_io.h"
#include "match.h"
#include "session_play.h"
#include "name_entry.h"
#include "possible_words.h"
#include "statistics.h"
#include "scoring.h"
#include "sentences.h"
#include "terminal_taking.h"
#include "terminal_state.h"
#include "turn_flow.h"
#include "visible_text.h"
#include "help_words.h"

namespace {

class PlainGame final : public RoundsView, public MatchView, private LineIo {
 public:
  PlainGame(Session& session, std::FILE* in, std::FILE* out) : LineIo(in, out), session_(session) {}

  // Says what the game is, then the rounds as the engine has them.
  void play() {
    const Settings& settings = session_.settings();
    // TRANSLATORS: {1} counts the pegs, {2} the turns, {3} lists the keys.
    say(fill(tr_n("Kolorwright: find the code of {1} pegs in {2} turn. Type a guess as one color key a peg ({3}), "
                  "- for an empty field; ? for help.",
                  "Kolorwright: find the code of {1} pegs in {2} turns. Type a guess as one color key a peg ({3}), "
                  "- for an empty field; ? for help.",
                  settings.max_guesses),
             {std::to_string(settings.code_length), std::to_string(settings.max_guesses),
              colour_keys(settings.variant.colours)}));
    play_rounds(session_, *this);
  }

  OfferAnswer ask_to_resume(const std::string& offer) override {
    ask(offer + " " + sentences::resume());
    // Yes (an empty line too) or no: any other line asks again.
    for (;;) {
      std::string answer;
      if (!read_line(answer)) {
        return OfferAnswer::unanswered;
      }
      const std::string word = squeezed(answer);
      if (word.empty() || word == "y" || word == "yes") {
        return OfferAnswer::resume;
      }
      if (word == "n" || word == "no") {
        return OfferAnswer::decline;
      }
      ask(sentences::resume());
    }
  }

  bool ask_play_again(bool /*won*/) override {
    // The verdict was said as the round ended.
    if (!wants_another()) {
      return false;
    }
    say(fill(tr("Round {1}: a new code of {2} pegs."),
             {std::to_string(session_.played_count() + 1), std::to_string(session_.settings().code_length)}));
    return true;
  }

  void tell(const std::string& notice) override { say(sentences::notice(notice)); }

  void offer_lesson() override {
    say(sentences::lesson_offer());
    offering_lesson_ = true;
  }

  std::string ask_name(int player) override {
    ask(fill(tr("Player {1}'s name (an empty line for none): "), {std::to_string(player + 1)}));
    std::string name;
    read_line(name);
    return visible_text(name).substr(0, NameEntry::longest);
  }

  bool ask_hints(const std::string& name) override {
    ask(fill(tr("{1}, hints in this match? (y/[N]) "), {name}));
    std::string answer;
    const std::string word = read_line(answer) ? squeezed(answer) : "";
    return word == "y" || word == "yes";
  }

  void hints_agreed(bool agreed) override { say(agreed ? tr("Hints are on.") : tr("No hints in this match.")); }

  std::optional<Code> ask_code(const std::string& maker, const std::string& /*breaker*/) override {
    return secret_of(maker);
  }

  void round_begins(const Match& match) override {
    // Where the two played before, their record first.
    const std::string record = match.round() == 1 ? session_.match_record(match) : "";
    if (!record.empty()) {
      say(record);
    }
    say(fill(tr("Round {1} of {2}: {3} breaks the code of {4}."),
             {std::to_string(match.round()), std::to_string(match.rounds()), match.name(match.breaker()),
              match.name(match.maker())}));
  }

  void round_ended(const Match& match, bool /*broken*/) override {
    say(fill(tr("Score: {1} {2}, {3} {4}."),
             {match.name(0), std::to_string(match.score(0)), match.name(1), std::to_string(match.score(1))}));
  }

 private:
  // The maker's code, typed twice and never echoed where the input is a
  // terminal; nothing once the input ends or the maker leaves.
  std::optional<Code> secret_of(const std::string& maker) {
    const Settings& settings = session_.settings();
    for (;;) {
      std::string typed[2];
      for (int entry = 0; entry < 2; ++entry) {
        ask(entry == 0 ? fill(tr("{1}, type your code; it is not shown: "), {maker}) : tr("Again, to be sure: "));
        bool read = false;
        {
          const EchoOff hidden(fileno(in_file()));
          read = read_line(typed[entry]);
        }
        // The Enter typed was not shown either.
        end_line();
        if (!read || squeezed(typed[entry]) == "q") {
          return std::nullopt;
        }
      }
      const std::optional<Guess> first = code_of(squeezed(typed[0]), session_.settings());
      if (!first) {
        say(fill(tr("That is no code of {1} pegs of {2}. Try again."),
                 {std::to_string(settings.code_length), colour_keys(settings.variant.colours)}));
        continue;
      }
      if (squeezed(typed[0]) != squeezed(typed[1])) {
        say(tr("The two differed. Try again."));
        continue;
      }
      return first;
    }
  }

  void help() {
    const Settings& settings = session_.settings();
    std::string keyed;
    for (int i = 0; i < settings.variant.colours; ++i) {
      const ColourWords& words = words_of(colours[i]);
      keyed += fill(tr("{1} {2}, "), {std::string(1, words.key), words.name});
    }
    say(fill(tr("Type a guess as one line of color keys, one a peg: {1}and - or . for an empty field. Spaces and case "
                "do not matter."),
             {keyed}));
    say(fill(tr("After each guess, X marks {1}, o {2}, and . a peg that is neither. The marks are sorted. {3}."),
             {help_words::exact_mark(), help_words::colour_only_mark(), help_words::counts_once()}));
    for (const WorkedExample& example : worked_examples(settings)) {
      say(fill(tr("For example, code {1} and guess {2} give {3} X and {4} o."),
               {initials_of(example.code), initials_of(example.guess), std::to_string(example.exact),
                std::to_string(example.colour_only)}));
    }
    // TRANSLATORS: {1} what a hint says, {2} what the list says.
    say(fill(tr("h gives a hint: {1}; l lists {2}. q leaves, once a guess is taken saving the round for later or "
                "giving it up; ? shows this help."),
             {help_words::hint(), help_words::possible_list()}));
    const std::string now = help_words::setting_now(settings);
    const char* pattern = settings.variant.blanks ? (settings.hard ? tr("Now: {1}, blanks: {2}; hard: {3}.")
                                                                   : tr("Now: {1}, blanks: {2}."))
                          : settings.hard ? tr("Now: {1}; hard: {3}.")
                                          : tr("Now: {1}.");
    say(fill(pattern, {now, help_words::blanks(), help_words::hard()}));
  }

  void say_recorded(const TurnReport& report) {
    switch (report.notice) {
      case TurnReport::Notice::waiting:
        say(sentences::waiting());
        break;
      case TurnReport::Notice::unwritten:
        say(sentences::unwritten());
        break;
      case TurnReport::Notice::replay:
        say(sentences::replay());
        break;
      case TurnReport::Notice::figures: {
        const sentences::Totals totals = sentences::totals_of(report.figures);
        const char* heading = sentences::figures_heading(report.practice, report.archive);
        const std::string figures = fill(tr("{1}, {2}; {3}, {4}."), {totals.played, totals.won, totals.streak, totals.best});
        say(heading != nullptr ? fill(tr("{1} {2}"), {heading, figures}) : figures);
        break;
      }
      case TurnReport::Notice::none:
        break;
    }
  }

  void say_turn(TurnIndex turn, const Turn& played) {
    const Marks marks = marks_of(played.markers);
    // TRANSLATORS: {1} the turn, {2} the guess, {3} its marks; then the
    // counts of each kind of mark.
    const std::string exact = fill(tr_n("{1} right place", "{1} right places", marks.exact), {std::to_string(marks.exact)});
    const std::string colour_only =
        fill(tr_n("{1} right color in a wrong place", "{1} right colors in wrong places", marks.colour_only),
             {std::to_string(marks.colour_only)});
    say(fill(tr("Turn {1}: {2}, {3}: {4}, {5}."),
             {std::to_string(turn.number()), initials_of(played.guess),
              marks_text(marks, session_.settings().code_length), exact, colour_only}));
  }

  // The codes still possible, a line each, where they are few.
  void list_possible() {
    const PossibleCodes possible = session_.possible_codes();
    say(sentences::possible_heading(possible));
    for (const Code& code : possible.codes) {
      say(initials_of(code));
    }
    const std::string hard = sentences::possible_in_hard_mode(possible, session_.settings());
    if (!hard.empty()) {
      say(hard);
    }
    if (possible.newly_assisted) {
      say(sentences::assisted());
    }
  }

  void say_each(const std::vector<std::string>& paragraphs) {
    for (const std::string& paragraph : paragraphs) {
      say(paragraph);
    }
  }

  // Once a turn is taken, q asks what becomes of the round: nothing to go
  // on, else how the round ends.
  std::optional<RoundEnd> after_q(const Round& round) {
    if (round.turns().empty()) {
      // What follows starts on a line of its own, as after the end of input.
      end_line();
      return RoundEnd::give_up;
    }
    if (!session_.round_savable()) {
      ask(sentences::leave());
      std::string answer;
      if (!read_line(answer)) {
        return RoundEnd::give_up;
      }
      const std::string word = squeezed(answer);
      return word == "y" || word == "yes" ? std::optional<RoundEnd>(RoundEnd::give_up) : std::nullopt;
    }
    ask(sentences::leave_round());
    std::string answer;
    if (!read_line(answer)) {
      return RoundEnd::save;
    }
    const std::string word = squeezed(answer);
    if (word == "s" || word == "save") {
      return RoundEnd::save;
    }
    if (word == "g" || word == "giveup") {
      return RoundEnd::give_up;
    }
    return std::nullopt;
  }

  // One round, until it is over or the player leaves it; the end of input
  // keeps it, as a hang-up does.
  RoundEnd play_round() override {
    const Round& round = session_.begin_round();
    const Settings& settings = session_.settings();
    if (round.replay()) {
      say(sentences::replay());
    }
    if (session_.lesson_round()) {
      say_each(session_.lesson().opening(session_.solver()));
    }
    if (!round.turns().empty()) {
      say(tr("The round goes on where it was saved:"));
      for (std::size_t turn = 0; turn < round.turns().size(); ++turn) {
        say_turn(TurnIndex::at(turn), round.turns()[turn]);
      }
    }
    while (!round.over()) {
      const TurnIndex turn = round.next_turn();
      ask(fill(tr("Turn {1} of {2}: "), {std::to_string(turn.number()), std::to_string(settings.max_guesses)}));
      std::string line;
      if (!read_line(line)) {
        return RoundEnd::save;
      }
      const std::string keys = squeezed(line);
      if (offering_lesson_) {
        // The offer stands for the first line only; any other plays as ever.
        offering_lesson_ = false;
        // A new player types the offer's L as l as often as not.
        if (keys == "l") {
          return RoundEnd::lesson;
        }
      }
      if (keys == "?") {
        help();
        continue;
      }
      if ((keys == "h" || keys == "l") && !session_.hints_allowed()) {
        say(tr("No hints in this match."));
        continue;
      }
      if (keys == "h") {
        const Hint hint = session_.hint();
        std::string names;
        for (PegColor peg : hint.guess) {
          names += (names.empty() ? "" : tr(", ")) + std::string(name_of(peg));
        }
        say(fill(tr_n("{1} code is still possible; try {2}. {3}", "{1} codes are still possible; try {2}. {3}",
                      static_cast<long>(hint.possible)),
                 {std::to_string(hint.possible), names, sentences::assisted()}));
        continue;
      }
      if (keys == "l") {
        list_possible();
        continue;
      }
      if (keys == "q") {
        if (const std::optional<RoundEnd> end = after_q(round)) {
          return *end;
        }
        continue;
      }
      std::string why;
      const std::optional<Guess> guess = taken_guess(keys, why);
      if (!guess) {
        say(why);
        continue;
      }
      const TurnReport report = session_.play(*guess);
      say_turn(turn, *report.turn);
      if (report.over) {
        // Recorded by now: the code is said only after its line is written.
        say(sentences::verdict(round.won()));
        say(fill(tr("The code was {1}."), {initials_of(round.code())}));
        say_recorded(report);
      }
      if (session_.lesson_round()) {
        say_each(session_.lesson().after_turn(round, session_.solver()));
        if (round.over()) {
          say_each(session_.lesson().closing(round));
        }
      }
    }
    return RoundEnd::over;
  }

  // The keys of the line, typed into the same controller as on the screen;
  // nothing, with the reason, when they make no guess.
  std::optional<Guess> taken_guess(const std::string& keys, std::string& why) {
    const Settings& settings = session_.settings();
    const auto length = static_cast<std::size_t>(settings.code_length);
    // Characters, not bytes: a key such as é is one.
    std::vector<std::string> typed;
    for (std::size_t at = 0; at < keys.size(); at += typed.back().size()) {
      std::size_t size = 1;
      while (at + size < keys.size() && size < 4 && (static_cast<unsigned char>(keys[at + size]) & 0xC0) == 0x80) {
        ++size;
      }
      typed.push_back(keys.substr(at, size));
    }
    if (typed.size() != length) {
      why = keys.size() > longest_line
                ? fill(tr("A guess has {1} pegs; that line has more than {2}. Try again."),
                       {std::to_string(length), std::to_string(longest_line)})
                : fill(tr("A guess has {1} pegs; that line has {2}. Try again."),
                       {std::to_string(length), std::to_string(typed.size())});
      return std::nullopt;
    }
    TurnFlow flow(settings, clues_of(session_.round()));
    for (const std::string& key : typed) {
      const char c = key[0];
      const bool empty_field = key == "-" || key == ".";
      if (!empty_field && (key.size() > 1 || colour_for_key(c, settings.variant.colours) == nullptr)) {
        why = fill(tr("'{1}' is not a color key: use {2}, or - for an empty field. Try again."),
                   {visible_text(key), colour_keys(settings.variant.colours)});
        return std::nullopt;
      }
      const TurnFlow::Step step = flow.take(empty_field ? Key::right : character_key(c));
      if (step.outcome == TurnFlow::Outcome::taken) {
        return flow.guess();
      }
    }
    // TRANSLATORS: {1} is a sentence, as "Hard mode: turn 1 had ...".
    why = fill(tr("{1}. Try again."), {sentences::hard_mode_refusal(*flow.refusal(), "X", "o")});
    return std::nullopt;
  }

  Session& session_;
  // The first start's offer of the lesson, for the first line.
  bool offering_lesson_ = false;
};

}  // namespace

int run_plain_match(Session& session, int rounds, std::FILE* in, std::FILE* out, const TerminalTaking& take) {
  note_terminal_given_back();
  take([] {});
  PlainGame game(session, in, out);
  const Match match = play_match(session, game, rounds);
  // What was said is out before anything that may wait, and before the
  // farewell on the other stream.
  std::fflush(out);
  session.flush();
  std::fputs(session.farewell().c_str(), stderr);
  session.results(false, [](const std::string& piece) { std::fputs(piece.c_str(), stdout); });
  if (match.over()) {
    std::fputs(("\n" + match.totals() + "\n").c_str(), stdout);
  }
  // The two players' record, this match's rounds in it.
  if (match.round() > 1) {
    const std::string record = session.match_record(match);
    std::fputs(record.empty() ? "" : (record + "\n").c_str(), stdout);
  }
  std::fflush(stdout);
  return 0;
}

int run_plain_session(Session& session, std::FILE* in, std::FILE* out, const TerminalTaking& take) {
  // No curses mode: the handlers owe the terminal nothing but the farewell.
  note_terminal_given_back();
  take([] {});
  PlainGame game(session, in, out);
  game.play();
  // What was said is out before anything that may wait, and before the
  // farewell on the other stream.
  std::fflush(out);
  session.flush();
  std::fputs(session.farewell().c_str(), stderr);
  session.results(false, [](const std::string& piece) { std::fputs(piece.c_str(), stdout); });
  std::fflush(stdout);
  if (session.wants_copy()) {
    // No escape sequence ever leaves the line mode.
    std::fputs(tr("kolorwright: the line mode puts nothing on the clipboard; the results are above\n"), stderr);
  }
  return 0;
}
