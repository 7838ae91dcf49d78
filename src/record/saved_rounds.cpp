#include "saved_rounds.h"
#include "translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log_files.h"
#include "regular_file.h"
#include "round_record.h"
#include "saved_sync.h"
#include "visible_text.h"

using namespace log_files;

namespace {

// Far more than any round needs: a bigger file is no saved round.
constexpr std::size_t largest_saved = 64 * 1024;

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Reads at most limit bytes; false on a read error.
bool read_some(int fd, std::string& text, std::size_t limit) {
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return false;
    }
    if (got == 0 || text.size() > limit) {
      return true;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool same_setting(const GameId& one, const GameId& other) {
  return one.code_length == other.code_length && one.max_guesses == other.max_guesses &&
         one.variant == other.variant;
}

// Two states of a round that a file would tell apart, the time it was
// saved and the log's length then aside.
bool same_state(const SavedRound& one, const SavedRound& other) {
  return one.id == other.id && one.mode == other.mode && one.date == other.date && one.hard == other.hard &&
         one.assisted == other.assisted && one.drawn == other.drawn && one.guesses == other.guesses;
}

bool is_claim_file(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0;
}

}  // namespace

std::string SavedRounds::folder_beside(const std::string& log_path) {
  const std::size_t slash = log_path.rfind('/');
  return slash == std::string::npos ? "" : log_path.substr(0, slash) + "/saved";
}

std::vector<std::string> SavedRounds::round_names() const {
  std::vector<std::string> names;
  DIR* folder = folder_.empty() ? nullptr : opendir(folder_.c_str());
  if (folder == nullptr) {
    return names;
  }
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (!name.empty() && name[0] != '.' && !is_claim_file(name)) {
      names.push_back(name);
    }
  }
  closedir(folder);
  return names;
}

std::size_t SavedRounds::of_other_settings(const GameId& setting) const {
  std::size_t count = 0;
  for (const std::string& name : round_names()) {
    const std::optional<GameId> id = read_game_id(name);
    count += id && !same_setting(*id, setting) ? 1 : 0;
  }
  return count;
}

std::size_t SavedRounds::named_by_rounds() const {
  std::size_t count = 0;
  for (const std::string& name : round_names()) {
    count += read_game_id(name) ? 1 : 0;
  }
  return count;
}

std::vector<SavedRounds::Found> SavedRounds::of_setting(const GameId& setting) { return found(&setting); }

std::vector<SavedRounds::Found> SavedRounds::all() { return found(nullptr); }

std::vector<SavedRounds::Found> SavedRounds::found(const GameId* setting) {
  std::vector<Found> found;
  DIR* folder = folder_.empty() ? nullptr : opendir(folder_.c_str());
  if (folder == nullptr) {
    // No folder yet is no round saved; one that cannot be read may hide
    // one, which is said.
    if (!folder_.empty() && errno != ENOENT && std::find(said_.begin(), said_.end(), folder_) == said_.end()) {
      said_.push_back(folder_);
      problems_.push_back(fill(tr("the folder of saved rounds {1}; no saved round can be offered"), {error_text(folder_)}));
    }
    return found;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (!name.empty() && name[0] != '.' && !is_claim_file(name)) {
      names.push_back(name);
    }
  }
  closedir(folder);
  for (const std::string& name : names) {
    std::string why;
    const std::optional<GameId> id = parse_game_id(name, why);
    // Files not named by a round, and rounds of other settings, are not
    // this session's to speak of.
    if (!id || (setting != nullptr && !same_setting(*id, *setting))) {
      continue;
    }
    const std::string path = path_of(name);
    std::string problem;
    int open_error = 0;
    const int fd = open_regular_file(path, O_RDONLY, problem, &open_error);
    // Another copy ended the round since the listing: nothing to say.
    if (open_error == ENOENT) {
      continue;
    }
    std::optional<SavedRound> round;
    if (fd >= 0) {
      const File file(fd);
      std::string text;
      if (!read_some(fd, text, largest_saved)) {
        problem = error_text(path);
      } else if (text.size() > largest_saved) {
        problem = visible_text(path) + ": it is damaged";
      } else {
        std::string why_not;
        round = parse_saved_round(text, why_not);
        if (round && round->id != name) {
          round.reset();
          why_not = tr("it is damaged");
        }
        if (!round) {
          problem = visible_text(path) + ": " + why_not;
        }
      }
    }
    if (!round) {
      if (std::find(said_.begin(), said_.end(), path) == said_.end()) {
        said_.push_back(path);
        problems_.push_back(fill(tr("the saved round {1}; it is left as it is"), {problem}));
      }
      continue;
    }
    Found one;
    one.round = std::move(*round);
    // Only a copy playing it holds its claim; a claim file alone is none.
    // Looked at with a shared lock, which another copy looking at the
    // same moment shares: only a claim held shuts it out.
    const std::string claim = path + ".lock";
    const int claim_fd = open(claim.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (claim_fd >= 0) {
      // Shared: two copies looking at once never take each other for one
      // playing it, which holds it exclusively.
      one.in_play_elsewhere = flock(claim_fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      close(claim_fd);
    }
    found.push_back(std::move(one));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& one, const Found& other) { return one.round.time > other.round.time; });
  return found;
}

bool SavedRounds::save(const SavedRound& round, std::string& problem) {
  if (folder_.empty()) {
    problem = tr("there is no home folder to keep it in");
    return false;
  }
  // The time and the log's length alone changed: the file says as much as
  // it would. An earlier length only makes the look for its line longer.
  if (written_ && same_state(*written_, round)) {
    return true;
  }
  const std::string path = path_of(round.id);
  // Always a file made new: a name already there, whether left by a copy
  // killed midway or planted as a link to a file elsewhere, is never opened,
  // so nothing outside the folder is written.
  // The process's number, asked once: a child forked with this object
  // that saves under its parent's number only meets a name already there.
  if (pid_ == 0) {
    pid_ = getpid();
  }
  const std::string stem = folder_ + "/." + round.id + "." + std::to_string(pid_);
  std::string temporary = stem;
  int fd = -1;
  for (int other = 1; fd < 0; ++other) {
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The folders are made where they are missing, not before every turn.
    if (fd < 0 && errno == ENOENT) {
      if (!make_parent_folders(temporary, problem)) {
        return false;
      }
      fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0 && (errno != EEXIST || other == 100)) {
      problem = error_text(temporary);
      return false;
    }
    if (fd < 0) {
      temporary = stem + "." + std::to_string(other);
    }
  }
  // An fsync costs more than a turn piped in: the bytes are sent to the
  // disk before the name when the last were a second or more ago, and the
  // rest is left to the system until the game stops.
  const auto now = std::chrono::steady_clock::now();
  const bool sync = !synced_at_ || now - *synced_at_ >= std::chrono::seconds(1);
  bool written = write_all(fd, format_saved_round(round)) && (!sync || fsync(fd) == 0);
  if (!written) {
    problem = error_text(path);
  }
  if (close(fd) != 0 && written) {
    written = false;
    problem = error_text(path);
  }
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    if (written) {
      problem = error_text(path);
    }
    unlink(temporary.c_str());
    return false;
  }
  written_ = round;
  if (sync) {
    synced_at_ = now;
    unsynced_file_.clear();
  } else {
    unsynced_file_ = path;
  }
  folder_unsynced_ = true;
  prepare_saved_sync(unsynced_file_, folder_);
  return true;
}

void SavedRounds::make_durable() {
  clear_saved_sync();
  if (!unsynced_file_.empty()) {
    const int fd = open(unsynced_file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
    unsynced_file_.clear();
  }
  if (folder_unsynced_) {
    const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
    folder_unsynced_ = false;
  }
}

void SavedRounds::remove(const std::string& id) {
  if (!folder_.empty() && !id.empty()) {
    unlink(path_of(id).c_str());
  }
  // Gone: nothing of it is left to send to the disk, and a save of it
  // again writes it anew.
  if (written_ && written_->id == id) {
    written_.reset();
    unsynced_file_.clear();
    clear_saved_sync();
  }
}

namespace {

// The claim's exclusive lock, unless another copy holds it: a copy that only
// looks at the claim holds a shared lock for a moment, which is waited out.
bool lock_unless_held(int fd) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return true;
    }
    if (errno != EWOULDBLOCK) {
      return false;
    }
    const timespec moment{0, 1000 * 1000};
    nanosleep(&moment, nullptr);
  }
  errno = EWOULDBLOCK;
  return false;
}

}  // namespace

RoundClaim::Outcome RoundClaim::take(const std::string& folder, const std::string& id) {
  release();
  std::string problem;
  const std::string path = folder + "/" + id + ".lock";
  if (folder.empty()) {
    return Outcome::failed;
  }
  // A claim file another copy removes as this one opens it is no claim:
  // taken only when the locked file is still the one of that name.
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // The folders are made where they are missing, not before every round.
    if (fd < 0 && errno == ENOENT && make_parent_folders(path, problem)) {
      fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
      return Outcome::failed;
    }
    if (!lock_unless_held(fd)) {
      const bool busy = errno == EWOULDBLOCK;
      close(fd);
      return busy ? Outcome::elsewhere : Outcome::failed;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev) {
      fd_ = fd;
      path_ = path;
      id_ = id;
      return Outcome::taken;
    }
    close(fd);
  }
  return Outcome::failed;
}

void RoundClaim::release(File file) {
  if (fd_ < 0) {
    return;
  }
  if (file == File::goes) {
    unlink(path_.c_str());
  }
  close(fd_);
  fd_ = -1;
  path_.clear();
  id_.clear();
}

bool recorded_since(const std::string& log_path, long long offset, const std::string& id) {
  std::string problem;
  const int fd = open_regular_file(log_path, O_RDONLY, problem);
  if (fd < 0) {
    return false;
  }
  const File file(fd);
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    return false;
  }
  // A log moved aside and begun again is shorter: read it whole.
  if (offset > status.st_size) {
    offset = 0;
  }
  if (lseek(fd, offset, SEEK_SET) < 0) {
    return false;
  }
  // Its line, if any, was written as the round ended, right after the last
  // save: a look at what follows is enough, however long the log grew.
  constexpr long long enough = 1 << 20;
  std::string text;
  if (!read_some(fd, text, static_cast<std::size_t>(std::min(status.st_size - offset, enough)))) {
    return false;
  }
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::optional<RoundSummary> line = parse_record(std::string_view(text).substr(at, end - at));
    if (line && line->id == id) {
      return true;
    }
    at = end + 1;
  }
  return false;
}

long long file_size(const std::string& path) {
  struct stat status {};
  return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}
