#include "round_log.h"
#include "translation.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include "log_files.h"

using namespace log_files;

namespace {

// A log this long takes a few milliseconds to read: below it, the round's
// end reads it in less time than a player notices.
constexpr long long worth_a_thread = 1 << 20;

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

bool log_files::make_parent_folders(const std::string& path, std::string& problem) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      problem = error_text(folder);
      return false;
    }
  }
  return true;
}

std::string RoundLog::default_path() {
  // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (absolute(data_home)) {
    return std::string(data_home) + "/kolorwright/rounds";
  }
  const char* home = std::getenv("HOME");
  if (absolute(home)) {
    return std::string(home) + "/.local/share/kolorwright/rounds";
  }
  return "";
}

RoundLog::RoundLog(std::string path) : path_(std::move(path)), shown_path_(visible_text(path_)) {
  if (path_.empty()) {
    problem_ = tr("there is no home folder to keep them in (HOME and XDG_DATA_HOME are not set)");
  }
}

RoundLog::~RoundLog() { settled(); }

const RoundLog& RoundLog::settled() const {
  if (reader_.joinable()) {
    reader_.join();
  }
  return *this;
}

void RoundLog::read_ahead() {
  settled();
  // A log read in less time than a thread costs to start is read when
  // first needed; so is any log where no thread can be had.
  struct stat status {};
  if (path_.empty() || stat(path_.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size < worth_a_thread) {
    return;
  }
  reader_ = thread_without_signals([this] { read_now(); });
}

void RoundLog::make_folders() {
  settled();
  std::string ignored;
  // Once made, or once the log was opened, they are there: asked after
  // every turn, they are not made again each time.
  if (!path_.empty() && !folders_made_) {
    folders_made_ = make_parent_folders(path_, ignored);
  }
}

