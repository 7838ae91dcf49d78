#include <cstdio>
#include <cstdlib>

#include "lifecycle.h"
#include "options.h"
#include "secret_code.h"

int main(int argc, char** argv) {
  CommandLine command_line = parse_command_line(argc, argv);
  switch (command_line.outcome) {
    case CommandLine::Outcome::usage_error:
      if (!command_line.message.empty()) {
        std::fprintf(stderr, "kolorwright: %s\n", command_line.message.c_str());
      }
      print_usage();
      return 1;
    case CommandLine::Outcome::help:
      print_help();
      return 0;
    case CommandLine::Outcome::version:
      print_version();
      return 0;
    case CommandLine::Outcome::play:
      break;
  }
  // The convention: present and not empty.
  const char* no_color = std::getenv("NO_COLOR");
  command_line.look.no_color_set = no_color != nullptr && *no_color != '\0';
  const Settings& settings = command_line.settings;
  return run_session(SecretCode(settings.code_length), settings.max_guesses, command_line.look);
}
