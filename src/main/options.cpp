#include "options.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

int clamp_code_length(int value) {
  if (value > 6) {
    return 6;
  }
  return value <= 3 ? 4 : value;
}

int clamp_guesses(int value) {
  if (value > 15) {
    return 15;
  }
  return value <= 0 ? 10 : value;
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

void parse_command_line(int argc, char** argv, int& code_length, int& guesses) {
  int option = 0;
  while ((option = getopt(argc, argv, "c:g:h")) != -1) {
    switch (option) {
      case 'c':
        code_length = read_option_value(optarg);
        break;
      case 'g':
        guesses = read_option_value(optarg);
        break;
      default:
        print_usage();
        std::exit(1);
    }
  }
  code_length = clamp_code_length(code_length);
  guesses = clamp_guesses(guesses);
}
