#include "reports.h"
#include "translation.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <langinfo.h>
#include <unistd.h>

#include "analysis.h"
#include "coach.h"
#include "farewell.h"
#include "fatal_error.h"
#include "game.h"
#include "game_id.h"
#include "history_report.h"
#include "key_question.h"
#include "log_aside.h"
#include "newest_first.h"
#include "round_log.h"
#include "session.h"
#include "signals.h"
#include "solver.h"
#include "statistics_report.h"
#include "terminal.h"
#include "visible_text.h"

namespace {

// The pager the player set, or less; as git does, less quits at once for
// a list that fits the screen, and keeps colours.
// Whether a program of that name is on the PATH.
bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

std::FILE* open_pager() {
  const char* chosen = std::getenv("PAGER");
  const bool set = chosen != nullptr && *chosen != '\0';
  const std::string pager = set ? chosen : "less";
  // Without a pager the list goes straight to the terminal.
  if (pager == "cat" || (!set && !on_path("less"))) {
    return nullptr;
  }
  setenv("LESS", "FRX", 0);
  std::fflush(stdout);
  return popen(pager.c_str(), "w");
}

// A log not made yet holds no round, for the list and for a round asked
// for alike.
bool no_log_yet(const std::string& path) {
  if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
    std::fputs(tr("kolorwright: no round is recorded yet\n"), stderr);
    return true;
  }
  return false;
}

int list_rounds(const std::string& path) {
  if (no_log_yet(path)) {
    return 0;
  }
  NewestFirst lines(path);
  if (!lines.problem().empty()) {
    std::fprintf(stderr, tr("kolorwright: no round to list: %s\n"), lines.problem().c_str());
    return 1;
  }
  // A pager that quits ends the list: its pipe's error, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::FILE* pager = isatty(STDOUT_FILENO) ? open_pager() : nullptr;
  std::optional<PagerSignals> pager_signals;
  if (pager != nullptr) {
    pager_signals.emplace();
  }
  std::FILE* out = pager != nullptr ? pager : stdout;
  bool open = std::fputs(history_heading().c_str(), out) >= 0;
  int number = 0;
  for (std::string line; open && lines.next(line);) {
    if (const std::optional<RoundSummary> round = parse_record(line)) {
      open = std::fputs(history_row(++number, *round).c_str(), out) >= 0 &&
             !(pager_signals && pager_signals->any_came());
    }
  }
  if (pager != nullptr) {
    pclose(pager);
    pager_signals->end_by_any_that_came();
  } else {
    std::fflush(stdout);
  }
  if (!lines.problem().empty()) {
    std::fprintf(stderr, "kolorwright: %s\n", lines.problem().c_str());
    return 1;
  }
  return 0;
}

// The board of the round as it ended, on the screen, until the player
// leaves it; nothing where there is no screen to be had.
void draw_past_round(const Round& round, const RoundRecord& record, const LookChoice& look) {
  RoundLog log("");
  SessionStart start;
  start.settings = round.settings();
  try {
    Session session(log, start);
    session.look_back(round, record.mode, record.date);
    std::optional<Game> game;
    install_signal_handlers([&] { game.emplace(session, look); });
    game->step_through_round();
    Terminal::end();
  } catch (const FatalError&) {
    // The turns and the analysis follow as text all the same.
    Terminal::end();
  }
}

int show_round(const std::string& path, const std::string& which, const LookChoice& look, bool plain) {
  // A number counts from the newest; anything else is a game ID. A number
  // of ten digits or more is beyond every log: no round is counted to it.
  int wanted = 0;
  std::string id;
  std::string number_asked;
  if (which.find_first_not_of("0123456789") == std::string::npos) {
    number_asked = which.substr(std::min(which.find_first_not_of('0'), which.size()));
    wanted = number_asked.size() < 10 ? std::atoi(number_asked.c_str()) : -1;
  } else {
    std::string why;
    const std::optional<GameId> game = parse_game_id(which, why);
    if (!game) {
      std::fprintf(stderr, tr("kolorwright: '%s' is neither a round's number nor a game ID: %s\n"),
                   visible_text(which).c_str(), why.c_str());
      return 1;
    }
    id = format_game_id(*game);
  }
  if (id.empty() && number_asked.empty()) {
    std::fputs(tr("kolorwright: the rounds are numbered from 1, the newest\n"), stderr);
    return 1;
  }
  if (no_log_yet(path)) {
    return 1;
  }
  NewestFirst lines(path);
  int number = 0;
  for (std::string line; lines.next(line);) {
    const std::optional<RoundSummary> summary = parse_record(line);
    if (!summary || (++number != wanted && (id.empty() || summary->id != id))) {
      continue;
    }
    const std::optional<RoundRecord> record = parse_whole_record(line);
    const std::optional<Round> round = record ? round_of_record(*record) : std::nullopt;
    if (!round) {
      std::fprintf(stderr, tr("kolorwright: round %d of the log does not add up: its guesses cannot be shown\n"), number);
      return 1;
    }
    if (!plain && isatty(STDOUT_FILENO) && isatty(STDIN_FILENO)) {
      draw_past_round(*round, *record, look);
    }
    const Solver solver(round->settings().code_length, round->settings().variant);
    Coach coach(solver);
    std::fputs((history_heading() + history_row(number, *summary) + "\n" +
                analyse_round(*round, number, solver, coach))
                   .c_str(),
               stdout);
    std::fflush(stdout);
    return 0;
  }
  if (!lines.problem().empty()) {
    std::fprintf(stderr, "kolorwright: %s\n", lines.problem().c_str());
  } else {
    std::fprintf(stderr, "kolorwright: %s\n",
                 (id.empty() ? fill(tr_n("the log holds {1} round, not {2}", "the log holds {1} rounds, not {2}", number),
                                    {std::to_string(number), number_asked})
                             : fill(tr("no round of game {1} is in the log"), {id}))
                     .c_str());
  }
  return 1;
}

}  // namespace

int print_statistics(const CommandLine& command_line) {
  RoundLog log(RoundLog::default_path());
  log.catch_up();
  // A log that cannot be read has no figures to show, not zero rounds.
  if (!log.read_problem().empty()) {
    std::fputs(farewell_of(log).c_str(), stderr);
    return 1;
  }
  // The character set decides the chart's blocks; as in the game.
  std::setlocale(LC_CTYPE, "");
  const bool blocks = std::string(nl_langinfo(CODESET)) == "UTF-8";
  ReportFilter filter;
  filter.code_length = command_line.code_length_given ? command_line.settings.code_length : 0;
  filter.max_guesses = command_line.guesses_given ? command_line.settings.max_guesses : 0;
  // --no-hard asks for the rounds in which every guess was taken: the
  // normal mode's, not the other modes' with figures of their own.
  filter.mode = command_line.hard_given      ? "hard"
                : command_line.daily         ? daily_mode
                : command_line.no_hard_given ? "normal"
                                             : "";
  // Each option given selects by its own value and leaves the others open.
  const Variant& variant = command_line.settings.variant;
  if (command_line.colours_given) {
    filter.colours = variant.colours;
  }
  if (command_line.repeats_given) {
    filter.no_repeats = variant.no_repeats;
  }
  if (command_line.blanks_given) {
    filter.blanks = variant.blanks;
  }
  std::fputs(statistics_report(log.statistics(), filter, blocks).c_str(), stdout);
  std::fflush(stdout);
  std::fputs(farewell_of(log).c_str(), stderr);
  return 0;
}

int reset_statistics(bool yes) {
  const std::string path = RoundLog::default_path();
  if (path.empty() || access(path.c_str(), F_OK) != 0) {
    std::fputs(tr("kolorwright: no round is recorded yet: the figures are at zero already\n"), stderr);
    return 0;
  }
  if (!yes) {
    if (!isatty(STDIN_FILENO)) {
      std::fputs(tr("kolorwright: --reset asks first, and there is no terminal to ask on; --yes moves the log aside "
                    "without asking\n"),
                 stderr);
      return 1;
    }
    std::string question = tr("Move the log %s aside, so that the figures start from zero? (y/[N]) ");
    const std::size_t at = question.find("%s");
    if (at != std::string::npos) {
      question.replace(at, 2, visible_text(path));
    }
    if (!answered_yes(question)) {
      std::fputs(tr("kolorwright: the log stays as it is\n"), stderr);
      return 0;
    }
  }
  std::string problem;
  const std::string aside = move_log_aside(path, local_date(std::time(nullptr)), problem);
  if (aside.empty()) {
    std::fprintf(stderr, tr("kolorwright: the log could not be moved aside: %s\n"), problem.c_str());
    return 1;
  }
  std::fprintf(stderr, tr("kolorwright: the log is now %s; the figures start from zero (move it back to count its "
                  "rounds again)\n"),
               visible_text(aside).c_str());
  return 0;
}

int print_history(const std::string& which, const LookChoice& look, bool plain) {
  const std::string path = RoundLog::default_path();
  if (path.empty()) {
    std::fputs(tr("kolorwright: there is no home folder, so no round was recorded (HOME and XDG_DATA_HOME are not "
                  "set)\n"),
               stderr);
    return 1;
  }
  return which.empty() ? list_rounds(path) : show_round(path, which, look, plain);
}
