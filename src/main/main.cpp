#include "lifecycle.h"
#include "options.h"
#include "secret_code.h"

int main(int argc, char** argv) {
  const CommandLine command_line = parse_command_line(argc, argv);
  if (command_line.outcome == CommandLine::Outcome::usage_error) {
    print_usage();
    return 1;
  }
  const Settings& settings = command_line.settings;
  return run_session(SecretCode(settings.code_length), settings.max_guesses);
}
