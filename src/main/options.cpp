#include "options.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

int clamp_code_length(int value) {
  if (value > Settings::max_code_length) {
    return Settings::max_code_length;
  }
  return value < Settings::min_code_length ? Settings::default_code_length : value;
}

int clamp_guesses(int value) {
  if (value > Settings::max_guesses_allowed) {
    return Settings::max_guesses_allowed;
  }
  return value < Settings::min_guesses ? Settings::default_guesses : value;
}

}  // namespace

int read_option_value(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) {
    return INT_MAX;
  }
  if (value < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

void print_usage() {
  std::fputs("usage: kolorwright [-c code_length] [-g guesses]\n", stderr);
  std::fflush(stderr);
}

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine result;
  int option = 0;
  while ((option = getopt(argc, argv, "c:g:h")) != -1) {
    switch (option) {
      case 'c':
        result.settings.code_length = read_option_value(optarg);
        break;
      case 'g':
        result.settings.max_guesses = read_option_value(optarg);
        break;
      default:
        // No later argument is read.
        result.outcome = CommandLine::Outcome::usage_error;
        return result;
    }
  }
  result.settings.code_length = clamp_code_length(result.settings.code_length);
  result.settings.max_guesses = clamp_guesses(result.settings.max_guesses);
  return result;
}
