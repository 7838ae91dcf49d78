#include <cerrno>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "session.h"
#include "statistics.h"

namespace {

// A folder that holds anything at all, such as a saved round or its claim.
bool holds_files(const std::string& folder) {
  DIR* directory = folder.empty() ? nullptr : opendir(folder.c_str());
  if (directory == nullptr) {
    return false;
  }
  bool found = false;
  while (const dirent* entry = readdir(directory)) {
    found = found || entry->d_name[0] != '.';
  }
  closedir(directory);
  return found;
}

}  // namespace

std::string Session::lesson_offered_path() const {
  const std::string& log_path = log_.path();
  const std::size_t slash = log_path.rfind('/');
  return slash == std::string::npos ? "" : log_path.substr(0, slash) + "/lesson-offered";
}

bool Session::offer_lesson() {
  if (lesson_start_ != SessionStart::Lesson::first_start || lesson_offer_asked_) {
    return false;
  }
  lesson_offer_asked_ = true;
  const std::string offered = lesson_offered_path();
  // Anything the game leaves in its data folder says it was started here
  // before: a log, a saved round, or the offer made.
  // The file is looked at as itself: a link there, even to nothing, was
  // put there by someone.
  struct stat status {};
  if (offered.empty() || access(log_.path().c_str(), F_OK) == 0 || errno != ENOENT ||
      lstat(offered.c_str(), &status) == 0 || holds_files(saved_.folder())) {
    return false;
  }
  // Remembered as made before it is shown: the file says why it is there.
  // Where it cannot be written, the next start offers it again.
  log_.make_folders();
  const int fd = open(offered.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    static constexpr char why[] = "kolorwright offered its lesson at the first start here; this file keeps it from "
                                  "offering it again\n";
    const ssize_t written = write(fd, why, sizeof why - 1);
    static_cast<void>(written);
    close(fd);
  }
  return true;
}

void Session::begin_lesson() {
  // A round drawn and untouched goes: nothing of it was played.
  if (in_play_ && round_.turns().empty()) {
    leave();
  }
  lesson_.emplace(settings_);
  set_next_code(lesson_->code(), lesson_mode, {"Lesson"});
}

bool Session::lesson_round() const { return tag_.mode == lesson_mode; }

bool Session::round_savable() const { return !round_.turns().empty() && !lesson_round(); }
