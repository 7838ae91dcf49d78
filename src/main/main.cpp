#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include <langinfo.h>

#include "config_file.h"
#include "lifecycle.h"
#include "plain_session.h"
#include "options.h"
#include "round_log.h"
#include "statistics_report.h"
#include "secret_code.h"

namespace {

int print_statistics(const CommandLine& command_line) {
  RoundLog log(RoundLog::default_path());
  log.catch_up();
  // The character set decides the chart's blocks; as in the game.
  std::setlocale(LC_CTYPE, "");
  const bool blocks = std::string(nl_langinfo(CODESET)) == "UTF-8";
  ReportFilter filter;
  filter.code_length = command_line.code_length_given ? command_line.settings.code_length : 0;
  filter.max_guesses = command_line.guesses_given ? command_line.settings.max_guesses : 0;
  filter.mode = command_line.hard_given ? "hard" : command_line.daily ? daily_mode : "";
  if (command_line.variant_given) {
    filter.variant = command_line.settings.variant;
  }
  std::fputs(statistics_report(log.statistics(), filter, blocks).c_str(), stdout);
  std::fflush(stdout);
  std::fputs(farewell_of(log).c_str(), stderr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(handle_unexpected_error);
  CommandLine chosen;
  if (!wants_no_config(argc, argv)) {
    const ConfigFile config = read_config(config_path());
    if (!config.ok) {
      std::fprintf(stderr, "kolorwright: %s\n", config.problem.c_str());
      return 1;
    }
    chosen = chosen_by(config);
  }
  CommandLine command_line = parse_command_line(argc, argv, chosen);
  switch (command_line.outcome) {
    case CommandLine::Outcome::usage_error:
      if (!command_line.message.empty()) {
        std::fprintf(stderr, "kolorwright: %s\n", command_line.message.c_str());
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
      return print_statistics(command_line);
    case CommandLine::Outcome::play:
      break;
  }
  // The convention: present and not empty.
  const char* no_color = std::getenv("NO_COLOR");
  command_line.look.no_color_set = no_color != nullptr && *no_color != '\0';
  const char* colorfgbg = std::getenv("COLORFGBG");
  command_line.look.background_light = colorfgbg != nullptr && background_is_light(colorfgbg);
  const Settings& settings = command_line.settings;
  SessionOptions session;
  session.share_only = command_line.share_only;
  session.copy = command_line.copy;
  session.preferences = command_line.preferences;
  // Read once for the whole session, however long it is, while the first
  // round is played: its end does not wait for a long log.
  RoundLog log(RoundLog::default_path());
  log.read_ahead();
  // The screen, or line by line: the same rounds either way.
  const auto play = [&](SecretCode code) {
    return command_line.plain ? run_plain_session(log, std::move(code), settings, session, stdin, stdout)
                              : run_session(log, std::move(code), settings, command_line.look, session);
  };
  if (command_line.game) {
    return play(SecretCode(settings.code_length, command_line.game->state, settings.variant));
  }
  if (command_line.daily) {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    session.daily_date = local_date(now);
    // A second daily game on the same date is practice, and says so.
    log.catch_up();
    const SettingKey key{settings.code_length, settings.max_guesses, daily_mode, settings.variant};
    session.daily_practice = log.statistics().of(key).last_day == day_number(session.daily_date);
    if (session.daily_practice) {
      std::fprintf(stderr,
                   "kolorwright: the code of %s for %d pegs and %d turns%s was already played; this is practice\n",
                   session.daily_date.c_str(), settings.code_length, settings.max_guesses,
                   settings.variant.named_after_comma().c_str());
    }
    const std::uint32_t seed = daily_seed(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday,
                                          settings.code_length, settings.max_guesses, settings.variant);
    return play(SecretCode(settings.code_length, seed, settings.variant));
  }
  return play(SecretCode(settings.code_length, settings.variant));
}
