/*
 * Opens a file and hands over its descriptor, which the caller must close, only once it has proved
 * to be a regular file.
 */
#include "regular_file.h"
#include "translation.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "visible_text.h"

int open_regular_file(const std::string& path, int flags, std::string& problem, int* open_error) {
  if (open_error != nullptr) {
    *open_error = 0;
  }
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (open_error != nullptr) {
      *open_error = errno;
    }
    problem = visible_text(path) + ": " + std::strerror(errno);
    return -1;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    problem = visible_text(path) + ": " + std::strerror(errno);
    close(fd);
    return -1;
  }
  // Asked of the open descriptor, not the path, so the answer holds for the very file returned;
  // open_error stays 0 here.
  if (!S_ISREG(status.st_mode)) {
    problem = fill(tr("{1} is not a regular file"), {visible_text(path)});
    close(fd);
    return -1;
  }
  return fd;
}
