#include "lifecycle.h"
#include "options.h"
#include "secret_code.h"

int main(int argc, char** argv) {
  int code_length = 4;
  int guesses = 10;
  parse_command_line(argc, argv, code_length, guesses);
  return run_session(SecretCode(code_length), guesses);
}
