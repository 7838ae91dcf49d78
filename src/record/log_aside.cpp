#include "log_aside.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "log_files.h"

std::string move_log_aside(const std::string& path, const std::string& date, std::string& problem) {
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
  problem = "too many logs were moved aside on " + date;
  return "";
}
