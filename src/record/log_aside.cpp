#include "log_aside.h"
#include "translation.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "locked_log.h"
#include "log_files.h"

namespace {

// A writer holds the log's lock for one write: a wait this long is another
// copy stuck, not busy.
constexpr int lock_wait_ms = 3000;

}  // namespace

std::string move_log_aside(const std::string& path, const std::string& date, std::string& problem) {
  // Under the writers' own lock: a writer that opened the log before the
  // move finds, once it holds the lock, that the path names another file,
  // and writes there instead of into the file moved aside.
  const log_files::File log(open_locked_log(path, O_RDONLY, lock_wait_ms, problem));
  if (log.fd() < 0) {
    return "";
  }
  for (int copy = 1; copy < 1000; ++copy) {
    const std::string aside = path + "-" + date + (copy == 1 ? "" : "." + std::to_string(copy));
    // A second name first, then the first one goes: no file is replaced.
    if (link(path.c_str(), aside.c_str()) == 0) {
      if (unlink(path.c_str()) != 0) {
        problem = log_files::error_text(path);
        unlink(aside.c_str());
        return "";
      }
      return aside;
    }
    if (errno == EEXIST) {
      continue;
    }
    // Where a folder takes no second names, a rename to a name still free.
    struct stat status {};
    if ((errno == EPERM || errno == EXDEV || errno == ENOTSUP) && lstat(aside.c_str(), &status) != 0 &&
        errno == ENOENT && rename(path.c_str(), aside.c_str()) == 0) {
      return aside;
    }
    problem = log_files::error_text(path);
    return "";
  }
  problem = fill(tr("too many logs were moved aside on {1}"), {date});
  return "";
}
