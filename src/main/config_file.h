#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "options.h"

// The settings file: one long option a line, "name = value" or a switch's
// name alone; '#' starts a comment. Only play options may stand there.
struct ConfigFile {
  bool ok = true;
  // Why not, as "PATH:LINE: what", made visible.
  std::string problem;
  // The options it holds, as the command line would spell them.
  std::vector<std::string> arguments;
};

// $XDG_CONFIG_HOME/kolorwright/config, or ~/.config/kolorwright/config when
// the variable is unset, empty or relative; empty when there is no home.
std::string config_path();

// The text of a settings file; the path names it in a problem.
ConfigFile parse_config(std::string_view text, const std::string& path);

// Reads and parses the file: a missing one holds nothing; one that is not a
// regular file, or cannot be read, is a problem.
ConfigFile read_config(const std::string& path);

// The choices the file makes, as the base for the command line's.
CommandLine chosen_by(const ConfigFile& config);

// --no-config, or an abbreviation of it, before any "--".
bool wants_no_config(int argc, char** argv);
