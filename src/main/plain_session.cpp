/*
 * Plays the game as lines of text over two C streams and prints the results once the player stops.
 * run_plain_session checks the code's length, builds a PlainGame and calls play(), whose loop
 * plays a round, records it and asks for another. Within a round each input line is squeezed to
 * bare keys, then taken as a command or turned into a guess by taken_guess. The methods share
 * round_: play_round replaces it and plays on it, and recording, hints and the hard mode check
 * read it, so a round must be over or left before it is recorded.
 */
#include "plain_session.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "analysis.h"
#include "colour_words.h"
#include "colours.h"
#include "help.h"
#include "hint.h"
#include "session_record.h"
#include "turn_flow.h"
#include "visible_text.h"
#include "win_chart.h"

namespace {

// Holds the log and the session options by reference and the streams as bare pointers, and closes
// neither stream, so all four must outlive the game.
class PlainGame {
 public:
  PlainGame(RoundLog& log, SecretCode code, Settings settings, const SessionOptions& session, std::FILE* in,
            std::FILE* out)
      : log_(log), secret_(std::move(code)), settings_(settings), session_(session), in_(in), out_(out) {
    // The code's own length overrides the one in the settings: taken_guess counts keys against
    // settings_, and each Round is built from settings_ together with the code's pegs, so the two
    // must agree.
    settings_.code_length = secret_.length();
  }

  // Plays rounds until the player declines another, leaves or the input
  // ends; gives the rounds finished.
  std::vector<Round> play() {
    std::vector<Round> played;
    say("Kolorwright: find the code of " + std::to_string(settings_.code_length) + " pegs in " +
        std::to_string(settings_.max_guesses) + turns_word(settings_.max_guesses) +
        ". Type a guess as one color key a peg (" + colour_keys(settings_.variant.colours, false) +
        "), - for an empty field; ? for help.");
    for (;;) {
      if (!played.empty()) {
        say("Round " + std::to_string(played.size() + 1) + ": a new code of " + std::to_string(settings_.code_length) +
            " pegs.");
      }
      // False covers both q and the end of the input; record_left then decides whether the
      // unfinished round joins those played.
      if (!play_round()) {
        record_left(log_, round_, played, session_, settings_);
        return played;
      }
      // played.size() is the number of rounds before this one only until the push_back below; 0 is
      // what lets the first round of a daily session be recorded as the daily one.
      const Recorded recorded = record_round(log_, round_, played.size(), session_, settings_);
      const SettingStatistics& figures = recorded.figures;
      // The mark has to be set before round_ is copied into played, because the results at the end
      // are printed from the copies.
      if (recorded.replay) {
        round_.mark_replay();
      }
      played.push_back(round_);
      say(round_.won() ? "You win! Congratulations!" : "You ran out of turns; better luck next time.");
      say("The code was " + initials_of(round_.code()) + ".");
      if (!recorded.written) {
        say("This round was not recorded; why is said at the end.");
      } else if (recorded.replay) {
        say("A replay: this game was played before, so it counts in no figure.");
      } else {
        say(std::string(recorded.practice ? "Practice rounds: played " : "Played ") +
            std::to_string(figures.played) + ", won " + percent(figures.won, figures.played) + "; streak " +
            std::to_string(figures.current_streak) + ", best " + std::to_string(figures.best_streak) + ".");
      }
      std::string answer;
      ask("Would you like to play again? ([Y]/n) ");
      // At the end of the input the prompt's line is still open, so an empty line closes it. The
      // round is already recorded and in played by now.
      if (!read_line(answer)) {
        say("");
        return played;
      }
      const std::string word = squeezed(answer);
      // Yes is the default: an empty line, "Y" or " yes " goes on, while any other word, such as
      // "sure", ends the session.
      if (!(word.empty() || word == "y" || word == "yes")) {
        return played;
      }
    }
  }

  // Built at the first hint, or after play() for the results if no hint was asked for, and then
  // kept for every round. That holds because settings_ does not change after the constructor.
  const Solver& solver() {
    if (!solver_) {
      solver_.emplace(settings_.code_length, settings_.variant);
    }
    return *solver_;
  }

 private:
  static std::string turns_word(int count) { return count == 1 ? " turn" : " turns"; }

  // Only 1 takes the singular, so 0 gives "0 right places".
  static std::string count_of(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  }

  // The line without spaces, in small letters.
  static std::string squeezed(const std::string& line) {
    std::string text;
    for (char c : line) {
      if (c != ' ' && c != '\t') {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // can be; hence the cast to unsigned char.
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    return text;
  }

  // Flushed line by line, so that a program at the other end of a pipe gets each sentence before
  // the game waits for input.
  void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), out_);
    std::fflush(out_);
  }
  void ask(const std::string& prompt) {
    std::fputs(prompt.c_str(), out_);
    std::fflush(out_);
  }

  // False only when the input ended with nothing left to give. A last line without a newline still
  // counts: "rgby" and then the end gives true, and the next call gives false. The carriage return
  // of a CRLF line is dropped.
  bool read_line(std::string& line) {
    line.clear();
    // An int, not a char, so that EOF stays distinct from every byte.
    int c = 0;
    while ((c = std::fgetc(in_)) != EOF && c != '\n') {
      line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    return c != EOF || !line.empty();
  }

  void help() {
    // Each color ends in a comma and a space, the last one too, since the sentence goes on with
    // "and - or .".
    std::string keyed;
    for (int i = 0; i < settings_.variant.colours; ++i) {
      keyed += std::string(1, colours[i].key) + " " + colours[i].name + ", ";
    }
    say("Type a guess as one line of color keys, one a peg: " + keyed +
        "and - or . for an empty field. Spaces and case do not matter.");
    say("After each guess, X marks a right color in the right place, o a right color in a wrong place, and . "
        "a peg that is neither. The marks are sorted, and a peg counts only once.");
    for (const WorkedExample& example : worked_examples()) {
      say("For example, code " + initials_of(example.code) + " and guess " + initials_of(example.guess) + " give " +
          count_of(example.exact, "X", "X") + " and " + count_of(example.colour_only, "o", "o") + ".");
    }
    say("h gives a hint, and the round then counts as assisted; q leaves; ? shows this help.");
    say("Now: " + std::to_string(settings_.code_length) + " pegs, " + std::to_string(settings_.max_guesses) +
        turns_word(settings_.max_guesses) + ", " + settings_.variant.description() +
        (settings_.variant.blanks ? " (a hole of the code may be empty)" : "") +
        (settings_.hard ? "; hard: a guess must fit the marks of every turn." : "."));
  }

  // One round; false when the player left it or the input ended.
  bool play_round() {
    // Read before generate() draws the code, since the round's game ID is made from the state the
    // draw started from.
    const std::uint32_t start_state = secret_.engine().state();
    secret_.generate();
    round_ = Round(settings_, secret_.pegs(), start_state);
    while (!round_.over()) {
      // Counted from the guesses taken, so help, a hint or a refused line, which all go back to
      // the loop's start, ask for the same turn again.
      const int turn = static_cast<int>(round_.turns().size()) + 1;
      ask("Turn " + std::to_string(turn) + " of " + std::to_string(settings_.max_guesses) + ": ");
      std::string line;
      if (!read_line(line)) {
        say("");
        return false;
      }
      const std::string keys = squeezed(line);
      if (keys == "?") {
        help();
        continue;
      }
      if (keys == "h") {
        // The hint is worked out from the round as it stands and uses up no turn, but marks the
        // round as assisted, which goes into its log record.
        const Hint hint = hint_for(round_, solver());
        round_.mark_assisted();
        std::string names;
        for (PegColor peg : hint.guess) {
          names += (names.empty() ? "" : ", ") + std::string(name_of(peg));
        }
        say(count_of(static_cast<int>(hint.possible), "code is", "codes are") + " still possible; try " + names +
            ".");
        continue;
      }
      if (keys == "q") {
        return false;
      }
      std::string why;
      const std::optional<Guess> guess = taken_guess(keys, why);
      if (!guess) {
        say(why);
        continue;
      }
      const Turn& played = round_.play(*guess);
      const Marks marks = marks_of(played.markers);
      // The pegs with neither mark: with 4 pegs, 1 exact and 2 of the color only, 1 is left and
      // the line shows "Xoo.".
      const int none = settings_.code_length - marks.exact - marks.colour_only;
      say("Turn " + std::to_string(turn) + ": " + initials_of(played.guess) + ", " +
          std::string(static_cast<std::size_t>(marks.exact), 'X') +
          std::string(static_cast<std::size_t>(marks.colour_only), 'o') + std::string(static_cast<std::size_t>(none), '.') +
          ": " + count_of(marks.exact, "right place", "right places") + ", " +
          count_of(marks.colour_only, "right color in a wrong place", "right colors in wrong places") + ".");
    }
    return true;
  }

  // The keys of the line, typed into the same controller as on the screen;
  // nothing, with the reason, when they make no guess.
  std::optional<Guess> taken_guess(const std::string& keys, std::string& why) {
    const auto length = static_cast<std::size_t>(settings_.code_length);
    // Counted in bytes after spaces and tabs are gone, so "r g b y" has 4. Checking first means
    // the loop below sends one key for each field.
    if (keys.size() != length) {
      why = "A guess has " + std::to_string(length) + " pegs; that line has " + std::to_string(keys.size()) +
            ". Try again.";
      return std::nullopt;
    }
    // A new flow for each line, so a line refused halfway leaves no keys behind for the next try.
    // The clues carry the marks of the turns so far, for hard mode.
    TurnFlow flow(settings_, clues_of(round_));
    for (char c : keys) {
      const bool empty_field = c == '-' || c == '.';
      // Checked against the colors of this variant before the flow sees the key, so that the
      // message can name the key and list those that work.
      if (!empty_field && colour_for_key(c, settings_.variant.colours) == nullptr) {
        why = "'" + visible_text(std::string(1, c)) + "' is not a color key: use " +
              colour_keys(settings_.variant.colours, false) + ", or - for an empty field. Try again.";
        return std::nullopt;
      }
      // An empty field is sent as a move to the right, which passes the field without filling it.
      const TurnFlow::Step step = flow.take(empty_field ? Key::right : character_key(c));
      if (step.outcome == TurnFlow::Outcome::taken) {
        return flow.guess();
      }
    }
    // Every key was valid here, yet the guess was not taken. The message sets the marks the
    // earlier turn got against those it would have got, for example 2 X marks against 1.
    const Contradiction& refused = *flow.refusal();
    why = "Hard mode: that guess does not fit turn " + std::to_string(refused.turn) + ", which got " +
          count_of(refused.given, refused.exact ? "X mark" : "o mark", refused.exact ? "X marks" : "o marks") +
          "; with that guess as the code it would have got " + std::to_string(refused.would_get) + ". Try again.";
    return std::nullopt;
  }

  RoundLog& log_;
  SecretCode secret_;
  Settings settings_;
  const SessionOptions& session_;
  std::FILE* in_;
  std::FILE* out_;
  // The round in play or the last one ended; play_round replaces it at each start.
  Round round_;
  std::optional<Solver> solver_;
};

}  // namespace

int run_plain_session(RoundLog& log, SecretCode code, Settings settings, const SessionOptions& session,
                      std::FILE* in, std::FILE* out) {
  // Checked before the game is built, because the constructor copies this length into the
  // settings.
  if (code.length() < Settings::min_code_length || code.length() > Settings::max_code_length) {
    std::fprintf(stderr, "kolorwright: a code of %d pegs cannot be played\n", code.length());
    return 1;
  }
  PlainGame game(log, std::move(code), settings, session, in, out);
  const std::vector<Round> played = game.play();
  // Flushed before the farewell, so that the farewell speaks of the log as the flush left it.
  log.flush();
  std::fputs(farewell_of(log).c_str(), stderr);
  print_results(played, session, game.solver(), false);
  return 0;
}
