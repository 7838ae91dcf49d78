#include "saved_sync.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

char prepared_file[4096] = "";
char prepared_folder[4096] = "";
volatile sig_atomic_t prepared = 0;

// Every signal, while the paths change.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

void sync_path(const char* path, int flags) {
  if (path[0] == '\0') {
    return;
  }
  const int fd = open(path, flags | O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

void prepare_saved_sync(const std::string& file, const std::string& folder) {
  const SignalsHeld held;
  prepared = 0;
  if (file.size() >= sizeof prepared_file || folder.size() >= sizeof prepared_folder) {
    return;
  }
  std::memcpy(prepared_file, file.c_str(), file.size() + 1);
  std::memcpy(prepared_folder, folder.c_str(), folder.size() + 1);
  prepared = 1;
}

void clear_saved_sync() {
  const SignalsHeld held;
  prepared = 0;
}

void sync_saved_round() {
  if (prepared == 0) {
    return;
  }
  prepared = 0;
  sync_path(prepared_file, 0);
  sync_path(prepared_folder, O_DIRECTORY);
}
