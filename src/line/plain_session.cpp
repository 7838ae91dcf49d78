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
#include "name_entry.h"
#include "possible_words.h"
#include "statistics.h"
#include "scoring.h"
#include "sentences.h"
#include "terminal_taking.h"
#include "terminal_state.h"
#include "turn_flow.h"
#include "visible_text.h"
#include "worked_examples.h"

namespace {

class PlainGame : private LineIo {
 public:
  PlainGame(Session& session, std::FILE* in, std::FILE* out) : LineIo(in, out), session_(session) {}

  // Plays rounds until the player declines another, leaves or the input
  // ends.
  void play() {
    const Settings& settings = session_.settings();
    say("Kolorwright: find the code of " + std::to_string(settings.code_length) + " pegs in " +
        std::to_string(settings.max_guesses) + turns_word(settings.max_guesses) +
        ". Type a guess as one color key a peg (" + colour_keys(settings.variant.colours, false) +
        "), - for an empty field; ? for help.");
    if (const std::optional<SavedRound>& offer = session_.saved_offer()) {
      ask(sentences::saved_round(settings, static_cast<int>(offer->guesses.size())) + " " + sentences::resume);
      std::string answer;
      if (!read_line(answer)) {
        // Unanswered, it stays saved.
        say("");
        return;
      }
      const std::string word = squeezed(answer);
      session_.answer_offer(!(word == "n" || word == "no"));
    }
    if (session_.learn_first()) {
      session_.begin_lesson();
    } else if (session_.offer_lesson()) {
      say(sentences::lesson_offer);
      offering_lesson_ = true;
    }
    for (;;) {
      if (session_.played_count() > 0) {
        say("Round " + std::to_string(session_.played_count() + 1) + ": a new code of " +
            std::to_string(settings.code_length) + " pegs.");
      }
      if (!play_round()) {
        if (lesson_wanted_) {
          lesson_wanted_ = false;
          session_.begin_lesson();
          continue;
        }
        return;
      }
      if (!wants_another()) {
        return;
      }
    }
  }

  // A match of two players: names, hints if both agree, then each round a
  // code typed unseen by its maker and broken by the other. The totals, or
  // nothing when the match did not end.
  std::string play_match(int rounds) {
    ask("Player 1's name (an empty line for none): ");
    std::string first;
    read_line(first);
    ask("Player 2's name (an empty line for none): ");
    std::string second;
    read_line(second);
    Match match(rounds, visible_text(first).substr(0, NameEntry::longest),
                visible_text(second).substr(0, NameEntry::longest));
    bool hints = true;
    for (int player = 0; player < 2; ++player) {
      ask(match.name(player) + ", hints in this match? (y/[N]) ");
      std::string answer;
      const std::string word = read_line(answer) ? squeezed(answer) : "";
      hints = hints && (word == "y" || word == "yes");
    }
    session_.allow_hints(hints);
    say(hints ? "Hints are on." : "No hints in this match.");
    while (!match.over()) {
      const std::optional<Code> code = secret_of(match.name(match.maker()));
      if (!code) {
        return "";
      }
      session_.set_next_code(*code, versus_mode, match.panel_lines());
      say("Round " + std::to_string(match.round()) + " of " + std::to_string(match.rounds()) + ": " +
          match.name(match.breaker()) + " breaks the code of " + match.name(match.maker()) + ".");
      if (!play_round()) {
        return "";
      }
      match.end_round(static_cast<int>(session_.round().turns().size()), session_.round().won());
      say("Score: " + match.name(0) + " " + std::to_string(match.score(0)) + ", " + match.name(1) + " " +
          std::to_string(match.score(1)) + ".");
    }
    return match.totals();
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
        say("");
        if (!read || squeezed(typed[entry]) == "q") {
          return std::nullopt;
        }
      }
      const std::optional<Guess> first = code_of(squeezed(typed[0]), session_.settings());
      if (!first) {
        say("That is no code of " + std::to_string(settings.code_length) + " pegs of " +
            colour_keys(settings.variant.colours, false) + ". Try again.");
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
    say("After each guess, X marks a right color in the right place, o a right color in a wrong place, and . "
        "a peg that is neither. The marks are sorted, and a peg counts only once.");
    for (const WorkedExample& example : worked_examples(settings)) {
      say("For example, code " + initials_of(example.code) + " and guess " + initials_of(example.guess) + " give " +
          count_of(example.exact, "X", "X") + " and " + count_of(example.colour_only, "o", "o") + ".");
    }
    say("h gives a hint, and l lists the codes still possible once there are " +
        std::to_string(PossibleCodes::most_listed) + " or fewer; either makes the round count as assisted. q leaves, once a guess is taken saving the round "
        "for later or giving it up; ? shows this help.");
    say("Now: " + std::to_string(settings.code_length) + " pegs, " + std::to_string(settings.max_guesses) +
        turns_word(settings.max_guesses) + ", " + settings.variant.description() +
        (settings.variant.blanks ? " (a hole of the code may be empty)" : "") +
        (settings.hard ? "; hard: a guess must fit the marks of every turn." : "."));
  }

  void say_recorded(const TurnReport& report) {
    switch (report.notice) {
      case TurnReport::Notice::waiting:
        say(sentences::waiting);
        break;
      case TurnReport::Notice::replay:
        say(sentences::replay);
        break;
      case TurnReport::Notice::figures: {
        const sentences::Totals totals = sentences::totals_of(report.figures);
        say(std::string(report.practice ? std::string(sentences::practice) + " " : "") + totals.played + ", " +
            totals.won + "; " + totals.streak + ", " + totals.best + ".");
        break;
      }
      case TurnReport::Notice::none:
        break;
    }
  }

  void say_turn(int turn, const Turn& played) {
    const Marks marks = marks_of(played.markers);
    say("Turn " + std::to_string(turn) + ": " + initials_of(played.guess) + ", " +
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

  // Once a turn is taken, q asks what becomes of the round; true to go on.
  bool go_on_after_q(const Round& round) {
    if (round.turns().empty()) {
      // What follows starts on a line of its own, as after the end of input.
      say("");
      session_.leave();
      return false;
    }
    ask(sentences::leave_round);
    std::string answer;
    if (!read_line(answer)) {
      say("");
      session_.suspend();
      return false;
    }
    const std::string word = squeezed(answer);
    if (word == "s" || word == "save") {
      session_.suspend();
      return false;
    }
    if (word == "g" || word == "giveup") {
      session_.leave();
      return false;
    }
    return true;
  }

  // One round; false when the player left it or the input ended.
  bool play_round() {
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
        say_turn(static_cast<int>(turn) + 1, round.turns()[turn]);
      }
    }
    while (!round.over()) {
      const int turn = static_cast<int>(round.turns().size()) + 1;
      ask("Turn " + std::to_string(turn) + " of " + std::to_string(settings.max_guesses) + ": ");
      std::string line;
      if (!read_line(line)) {
        // As a hang-up: a round with turns stays saved.
        say("");
        session_.suspend();
        return false;
      }
      const std::string keys = squeezed(line);
      if (offering_lesson_) {
        // The offer stands for the first line only; any other plays as ever.
        offering_lesson_ = false;
        if (keys == "l" && line.find('L') != std::string::npos) {
          lesson_wanted_ = true;
          return false;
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
        if (!go_on_after_q(round)) {
          return false;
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
      set_farewell(session_.signal_farewell());
      say_turn(turn, *report.turn);
      if (report.over) {
        // Recorded by now: the code is said only after its line is written.
        say(sentences::verdict(round.won()));
        say("The code was " + initials_of(round.code()) + ".");
        say_recorded(report);
        // Ready before the question, so that leaving prints it at once.
        session_.analyse_played();
      }
      if (session_.lesson_round()) {
        say_each(session_.lesson().after_turn(round, session_.solver()));
        if (round.over()) {
          say_each(session_.lesson().closing(round));
        }
      }
    }
    return true;
  }

  void say_each(const std::vector<std::string>& paragraphs) {
    for (const std::string& paragraph : paragraphs) {
      say(paragraph);
    }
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
        why = "'" + visible_text(key) + "' is not a color key: use " + colour_keys(settings.variant.colours, false) +
              ", or - for an empty field. Try again.";
        return std::nullopt;
      }
      const TurnFlow::Step step = flow.take(empty_field ? Key::right : character_key(c));
      if (step.outcome == TurnFlow::Outcome::taken) {
        return flow.guess();
      }
    }
    why = "Hard mode: " + sentences::refusal(*flow.refusal(), "X", "o") + ". Try again.";
    return std::nullopt;
  }

  Session& session_;
  // The first start's offer of the lesson, for the first line; and the
  // answer that takes it.
  bool offering_lesson_ = false;
  bool lesson_wanted_ = false;
};

}  // namespace

int run_plain_match(Session& session, int rounds, std::FILE* in, std::FILE* out, const TerminalTaking& take) {
  note_terminal_given_back();
  take([] {});
  PlainGame game(session, in, out);
  const std::string totals = game.play_match(rounds);
  session.flush();
  std::fputs(session.farewell().c_str(), stderr);
  session.results(false, [](const std::string& piece) { std::fputs(piece.c_str(), stdout); });
  if (!totals.empty()) {
    std::fputs(("\n" + totals + "\n").c_str(), stdout);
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
