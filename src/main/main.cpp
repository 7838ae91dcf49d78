#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "config_file.h"
#include "farewell.h"
#include "fatal_error.h"
#include "screen_session.h"
#include "options.h"
#include "maker_session.h"
#include "plain_maker.h"
#include "screen_maker.h"
#include "plain_session.h"
#include "reports.h"
#include "saved_report.h"
#include "session.h"
#include "signals.h"
#include "terminal_state.h"
#include "round_log.h"
#include "translation.h"
#include "visible_text.h"

int main(int argc, char** argv) {
  std::set_terminate(handle_unexpected_error);
  start_translation(KOLORWRIGHT_LOCALE_DIR);
  // A closed standard descriptor would be the next file opened, a log or a
  // terminal taken for it: each is opened on /dev/null first.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDWR) != fd) {
      return 1;
    }
  }
  CommandLine chosen;
  std::string settings_file;
  if (!wants_no_config(argc, argv)) {
    const ConfigFile config = read_config(config_path());
    if (!config.ok) {
      std::fprintf(stderr, "kolorwright: %s\n", config.problem.c_str());
      return 1;
    }
    chosen = chosen_by(config);
    settings_file = config.arguments.empty() ? "" : config_path();
  }
  CommandLine command_line = parse_command_line(argc, argv, chosen);
  switch (command_line.outcome) {
    case CommandLine::Outcome::usage_error:
      if (!command_line.message.empty()) {
        // A clash of the command line with the settings file names the file.
        const bool from_the_file = !settings_file.empty() &&
                                   parse_command_line(argc, argv).outcome != CommandLine::Outcome::usage_error;
        const std::string message =
            from_the_file ? fill(tr("{1} (with the settings of {2}; --no-config leaves them aside)"),
                                 {command_line.message, visible_text(settings_file)})
                          : command_line.message;
        std::fprintf(stderr, "kolorwright: %s\n", message.c_str());
      }
      print_usage();
      return 1;
    case CommandLine::Outcome::help:
      print_help(command_line.settings.variant);
      return 0;
    case CommandLine::Outcome::version:
      print_version();
      return 0;
    case CommandLine::Outcome::statistics:
      return command_line.reset ? reset_statistics(command_line.yes) : print_statistics(command_line);
    case CommandLine::Outcome::saved:
      return saved_rounds_report(command_line);
    case CommandLine::Outcome::history:
    case CommandLine::Outcome::play:
      break;
  }
  // The convention: present and not empty.
  const char* no_color = std::getenv("NO_COLOR");
  command_line.look.no_color_set = no_color != nullptr && *no_color != '\0';
  const char* colorfgbg = std::getenv("COLORFGBG");
  command_line.look.background_light = colorfgbg != nullptr && background_is_light(colorfgbg);
  if (command_line.outcome == CommandLine::Outcome::history) {
    return print_history(command_line.history, command_line.look, command_line.plain);
  }
  if (command_line.maker) {
    RoundLog log(RoundLog::default_path());
    MakerSession maker(log, command_line.settings);
    for (const std::string& notice : maker.opening_notices()) {
      std::fprintf(stderr, "kolorwright: %s\n", notice.c_str());
    }
    return command_line.plain ? run_plain_maker(maker, stdin, stdout, install_signal_handlers)
                              : run_screen_maker(maker, command_line.look, command_line.preferences,
                                                 install_signal_handlers);
  }
  SessionStart start;
  start.settings = command_line.settings;
  start.share_only = command_line.share_only;
  start.copy = command_line.copy;
  start.share_form = command_line.share_form;
  if (command_line.game) {
    start.draw = SessionStart::Draw::game;
    start.game_state = command_line.game->state;
  } else if (command_line.daily) {
    start.draw = SessionStart::Draw::daily;
    start.day = command_line.daily_day;
  }
  // Only a start that draws its codes at random may be a first one worth
  // a lesson: a game ID or the day's code was chosen knowingly. A settings
  // file, read or not, was written by someone who knows the game.
  struct stat settings_status {};
  if (command_line.learn) {
    start.lesson = SessionStart::Lesson::learn;
  } else if (start.draw == SessionStart::Draw::random && command_line.versus == 0 &&
             stat(config_path().c_str(), &settings_status) != 0) {
    start.lesson = SessionStart::Lesson::first_start;
  }
  // Read once for the whole session, however long it is, while the first
  // round is played: its end does not wait for a long log.
  RoundLog log(RoundLog::default_path());
  log.read_ahead();
  try {
    Session session(log, start);
    // What a signal's way out says, kept ready as the session goes.
    session.on_farewell(set_farewell);
    for (const std::string& notice : session.opening_notices()) {
      std::fprintf(stderr, "kolorwright: %s\n", notice.c_str());
    }
    if (command_line.versus > 0) {
      return command_line.plain ? run_plain_match(session, command_line.versus, stdin, stdout, install_signal_handlers)
                                : run_screen_match(session, command_line.versus, command_line.look,
                                                   command_line.preferences, install_signal_handlers);
    }
    // The screen, or line by line: the same rounds either way.
    return command_line.plain ? run_plain_session(session, stdin, stdout, install_signal_handlers)
                              : run_session(session, command_line.look, command_line.preferences,
                                            install_signal_handlers);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "kolorwright: %s\n", error.what());
    return 1;
  }
}
