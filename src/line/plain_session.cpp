#include "plain_session.h"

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
    say("Kolorwright: find the code of " + std::to_string(settings.code_length) + " pegs in " +
        std::to_string(settings.max_guesses) + turns_word(settings.max_guesses) +
        ". Type a guess as one color key a peg (" + colour_keys(settings.variant.colours) +
        "), - for an empty field; ? for help.");
    play_rounds(session_, *this);
  }

  OfferAnswer ask_to_resume(const std::string& offer) override {
    ask(offer + " " + sentences::resume);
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
      ask(sentences::resume);
    }
  }

  bool ask_play_again(bool /*won*/) override {
    // The verdict was said as the round ended.
    if (!wants_another()) {
      return false;
    }
    say("Round " + std::to_string(session_.played_count() + 1) + ": a new code of " +
        std::to_string(session_.settings().code_length) + " pegs.");
    return true;
  }

  void tell(const std::string& notice) override { say(sentences::notice(notice)); }

  void offer_lesson() override {
    say(sentences::lesson_offer);
    offering_lesson_ = true;
  }

  std::string ask_name(int player) override {
    ask("Player " + std::to_string(player + 1) + "'s name (an empty line for none): ");
    std::string name;
    read_line(name);
    return visible_text(name).substr(0, NameEntry::longest);
  }

  bool ask_hints(const std::string& name) override {
    ask(name + ", hints in this match? (y/[N]) ");
    std::string answer;
    const std::string word = read_line(answer) ? squeezed(answer) : "";
    return word == "y" || word == "yes";
  }

  void hints_agreed(bool agreed) override { say(agreed ? "Hints are on." : "No hints in this match."); }

  std::optional<Code> ask_code(const std::string& maker, const std::string& /*breaker*/) override {
    return secret_of(maker);
  }

  void round_begins(const Match& match) override {
    // Where the two played before, their record first.
    const std::string record = match.round() == 1 ? session_.match_record(match) : "";
    if (!record.empty() && record.find("no record yet") == std::string::npos) {
      say(record);
    }
    say("Round " + std::to_string(match.round()) + " of " + std::to_string(match.rounds()) + ": " +
        match.name(match.breaker()) + " breaks the code of " + match.name(match.maker()) + ".");
  }

  void round_ended(const Match& match, bool /*broken*/) override {
    say("Score: " + match.name(0) + " " + std::to_string(match.score(0)) + ", " + match.name(1) + " " +
        std::to_string(match.score(1)) + ".");
  }

 private:
  // The maker's code, typed twice and never echoed where the input is a
  // terminal; nothing once the input ends or the maker leaves.
  std::optional<Code> secret_of(const std::string& maker) {
    const Settings& settings = session_.settings();
    for (;;) {
      std::string typed[2];
      for (int entry = 0; entry < 2; ++entry) {
        ask(entry == 0 ? maker + ", type your code; it is not shown: " : "Again, to be sure: ");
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
        say("That is no code of " + std::to_string(settings.code_length) + " pegs of " +
            colour_keys(settings.variant.colours) + ". Try again.");
        continue;
      }
      if (squeezed(typed[0]) != squeezed(typed[1])) {
        say("The two differed. Try again.");
        continue;
      }
      return first;
    }
  }

  void help() {
    const Settings& settings = session_.settings();
    std::string keyed;
    for (int i = 0; i < settings.variant.colours; ++i) {
      keyed += std::string(1, colours[i].key) + " " + colours[i].name + ", ";
    }
    say("Type a guess as one line of color keys, one a peg: " + keyed +
        "and - or . for an empty field. Spaces and case do not matter.");
    say(std::string("After each guess, X marks ") + help_words::exact_mark + ", o " + help_words::colour_only_mark +
        ", and . a peg that is neither. The marks are sorted. " + help_words::counts_once + ".");
    for (const WorkedExample& example : worked_examples(settings)) {
      say("For example, code " + initials_of(example.code) + " and guess " + initials_of(example.guess) + " give " +
          count_of(example.exact, "X", "X") + " and " + count_of(example.colour_only, "o", "o") + ".");
    }
    say(std::string("h gives a hint: ") + help_words::hint + "; l lists " + help_words::possible_list +
        ". q leaves, once a guess is taken saving the round for later or giving it up; ? shows this help.");
    say("Now: " + help_words::setting_now(settings) +
        (settings.variant.blanks ? std::string(", blanks: ") + help_words::blanks : "") +
        (settings.hard ? std::string("; hard: ") + help_words::hard + "." : "."));
  }

  void say_recorded(const TurnReport& report) {
    switch (report.notice) {
      case TurnReport::Notice::waiting:
        say(sentences::waiting);
        break;
      case TurnReport::Notice::unwritten:
        say(sentences::unwritten);
        break;
      case TurnReport::Notice::replay:
        say(sentences::replay);
        break;
      case TurnReport::Notice::figures: {
        const sentences::Totals totals = sentences::totals_of(report.figures);
        const char* heading = sentences::figures_heading(report.practice, report.archive);
        say(std::string(heading != nullptr ? std::string(heading) + " " : "") + totals.played + ", " +
            totals.won + "; " + totals.streak + ", " + totals.best + ".");
        break;
      }
      case TurnReport::Notice::none:
        break;
    }
  }

  void say_turn(TurnIndex turn, const Turn& played) {
    const Marks marks = marks_of(played.markers);
    say("Turn " + std::to_string(turn.number()) + ": " + initials_of(played.guess) + ", " +
        marks_text(marks, session_.settings().code_length) + ": " +
        count_of(marks.exact, "right place", "right places") + ", " +
        count_of(marks.colour_only, "right color in a wrong place", "right colors in wrong places") + ".");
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
      say(sentences::assisted);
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
      ask(sentences::leave);
      std::string answer;
      if (!read_line(answer)) {
        return RoundEnd::give_up;
      }
      const std::string word = squeezed(answer);
      return word == "y" || word == "yes" ? std::optional<RoundEnd>(RoundEnd::give_up) : std::nullopt;
    }
    ask(sentences::leave_round);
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
      say(sentences::replay);
    }
    if (session_.lesson_round()) {
      say_each(session_.lesson().opening(session_.solver()));
    }
    if (!round.turns().empty()) {
      say("The round goes on where it was saved:");
      for (std::size_t turn = 0; turn < round.turns().size(); ++turn) {
        say_turn(TurnIndex::at(turn), round.turns()[turn]);
      }
    }
    while (!round.over()) {
      const TurnIndex turn = round.next_turn();
      ask("Turn " + std::to_string(turn.number()) + " of " + std::to_string(settings.max_guesses) + ": ");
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
        say("No hints in this match.");
        continue;
      }
      if (keys == "h") {
        const Hint hint = session_.hint();
        std::string names;
        for (PegColor peg : hint.guess) {
          names += (names.empty() ? "" : ", ") + std::string(name_of(peg));
        }
        say(count_of(static_cast<int>(hint.possible), "code is", "codes are") + " still possible; try " + names +
            ". " + sentences::assisted);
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
        say("The code was " + initials_of(round.code()) + ".");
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
      why = "A guess has " + std::to_string(length) + " pegs; that line has " +
            (keys.size() > longest_line ? "more than " + std::to_string(longest_line) : std::to_string(typed.size())) +
            ". Try again.";
      return std::nullopt;
    }
    TurnFlow flow(settings, clues_of(session_.round()));
    for (const std::string& key : typed) {
      const char c = key[0];
      const bool empty_field = key == "-" || key == ".";
      if (!empty_field && (key.size() > 1 || colour_for_key(c, settings.variant.colours) == nullptr)) {
        why = "'" + visible_text(key) + "' is not a color key: use " + colour_keys(settings.variant.colours) +
              ", or - for an empty field. Try again.";
        return std::nullopt;
      }
      const TurnFlow::Step step = flow.take(empty_field ? Key::right : character_key(c));
      if (step.outcome == TurnFlow::Outcome::taken) {
        return flow.guess();
      }
    }
    why = sentences::hard_mode_refusal(*flow.refusal(), "X", "o") + ". Try again.";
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
    std::fputs("kolorwright: the line mode puts nothing on the clipboard; the results are above\n", stderr);
  }
  return 0;
}
