#include "config_file.h"
#include "translation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "decimal.h"
#include "option_table.h"
#include "options.h"
#include "regular_file.h"
#include "visible_text.h"

namespace {

using Kind = OptionInfo::Kind;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool is_name(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
      return false;
    }
  }
  return true;
}

// A settings file holds a few lines: past this it is some other file.
constexpr std::size_t most_bytes = 64 * 1024;

// What a problem shows of a text from the file: its start, in whole
// characters, made visible; a binary file's first line may be megabytes.
constexpr std::size_t most_shown = 40;
std::string excerpt(std::string_view text) {
  if (text.size() <= most_shown) {
    return visible_text(text);
  }
  std::size_t end = most_shown;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return visible_text(text.substr(0, end)) + "...";
}

// What the option parser makes of options spelled as on a command line.
CommandLine parsed(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "kolorwright");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

std::string refusal_of(const std::string& argument) {
  const CommandLine one = parsed({argument});
  return one.outcome == CommandLine::Outcome::usage_error ? one.message : "";
}

}  // namespace

std::string config_path() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') {
    return std::string(config_home) + "/kolorwright/config";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config/kolorwright/config";
  }
  return "";
}

ConfigFile parse_config(std::string_view text, const std::string& path) {
  ConfigFile result;
  int number = 0;
  const auto refuse = [&](const std::string& why) {
    result.ok = false;
    result.problem = visible_text(path) + ":" + std::to_string(number) + ": " + why;
    result.arguments.clear();
    return result;
  };
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Written on another system, a line may end in a carriage return.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) {
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string_view name = trimmed(line.substr(0, equals));
    const bool has_value = equals != std::string_view::npos;
    const std::string value(has_value ? trimmed(line.substr(equals + 1)) : std::string_view{});
    if (!is_name(name)) {
      return refuse(fill(tr("'{1}' cannot be read: a line is a name, or name = value"), {excerpt(line)}));
    }
    // The play options; the others (such as --daily or --stats) ask for
    // one run, not for every one.
    const OptionInfo* known = nullptr;
    for (const OptionInfo& option : option_table()) {
      if (option.in_settings && option.name != nullptr && name == option.name) {
        known = &option;
      }
    }
    if (known == nullptr) {
      return refuse(fill(tr("'{1}' is not a setting"), {excerpt(name)}));
    }
    if (known->kind == Kind::switch_option) {
      // A switch alone, or set to yes or no: "mouse = no" is "no-mouse".
      if (has_value && value != "yes" && value != "no") {
        return refuse(fill(tr("{1} takes no value but yes or no, not '{2}'"), {name, excerpt(value)}));
      }
      const std::string switch_name(name);
      const std::string negation =
          switch_name.rfind("no-", 0) == 0 ? switch_name.substr(3) : "no-" + switch_name;
      result.arguments.push_back("--" + (has_value && value == "no" ? negation : switch_name));
      continue;
    }
    if (value.empty()) {
      return refuse(fill(tr("{1} needs a value"), {name}));
    }
    int parsed = 0;
    if (known->kind == Kind::number && !read_decimal(value, 9, parsed)) {
      return refuse(fill(tr("{1} takes a number, not '{2}'"), {name, excerpt(value)}));
    }
    if (value.size() > most_shown) {
      // No word a setting takes is that long.
      return refuse(fill(tr("{1} takes no such value: '{2}'"), {name, excerpt(value)}));
    }
    const std::string argument = "--" + std::string(name) + "=" + value;
    const std::string refusal = refusal_of(argument);
    if (!refusal.empty()) {
      return refuse(refusal);
    }
    result.arguments.push_back(argument);
  }
  return result;
}

ConfigFile read_config(const std::string& path) {
  ConfigFile result;
  if (path.empty()) {
    return result;
  }
  int open_error = 0;
  const int fd = open_regular_file(path, O_RDONLY, result.problem, &open_error);
  if (fd < 0) {
    // A missing file, or a missing folder, is no settings.
    result.ok = open_error == ENOENT || open_error == ENOTDIR;
    if (result.ok) {
      result.problem.clear();
    }
    return result;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      result.ok = false;
      result.problem = visible_text(path) + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > most_bytes) {
      result.ok = false;
      result.problem = fill(tr("{1}: a settings file holds a few lines, and this one is over {2} kB"),
                            {visible_text(path), std::to_string(most_bytes / 1024)});
      break;
    }
  }
  close(fd);
  return result.ok ? parse_config(text, path) : result;
}

CommandLine chosen_by(const ConfigFile& config) { return parsed(config.arguments); }

bool wants_no_config(int argc, char** argv) {
  const std::string_view wanted = "no-config";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      return false;
    }
    if (argument.size() < 3 || argument.substr(0, 2) != "--") {
      continue;
    }
    // As getopt reads it: the whole name, or a start of it that no other
    // long option shares.
    const std::string_view typed = argument.substr(2);
    int matches = 0;
    bool exact = false;
    for (const OptionInfo& option : option_table()) {
      const std::string_view name = option.name == nullptr ? "" : option.name;
      if (!name.empty() && name.substr(0, typed.size()) == typed) {
        ++matches;
        exact = exact || (name == typed && name == wanted);
      }
    }
    if (exact || (matches == 1 && wanted.substr(0, typed.size()) == typed)) {
      return true;
    }
  }
  return false;
}
