// Writes one shell's completion script from the table of options, at
// build time: completion_writer bash|zsh|fish FILE.
#include <cstdio>
#include <cstring>
#include <string>

#include "option_table.h"
#include "shell_completion.h"

// Status 2 means a wrong call (argument count or shell name), 1 a file that could not be opened or
// written. The script is whole in memory before the file is opened, so an unknown shell name
// leaves an existing file as it was.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: completion_writer bash|zsh|fish FILE\n", stderr);
    return 2;
  }
  std::string script;
  if (std::strcmp(argv[1], "bash") == 0) {
    script = shell_completion::bash(option_table());
  } else if (std::strcmp(argv[1], "zsh") == 0) {
    script = shell_completion::zsh(option_table());
  } else if (std::strcmp(argv[1], "fish") == 0) {
    script = shell_completion::fish(option_table());
  } else {
    std::fprintf(stderr, "completion_writer: no shell named %s\n", argv[1]);
    return 2;
  }
  std::FILE* file = std::fopen(argv[2], "w");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  const bool written = std::fwrite(script.data(), 1, script.size(), file) == script.size();
  // The close comes first in the test, so the file is closed even after a short write, and an
  // error that shows only when the buffer is flushed still gives status 1.
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
