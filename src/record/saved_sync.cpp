#include "saved_sync.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Two, as for the line of a round left: the next is filled while a handler
// would still take the one in use, then put in its place by one store.
struct Prepared {
  char file[4096] = "";
  char folder[4096] = "";
};
Prepared slots[2];
// The slot a handler takes, or -1 for none.
volatile sig_atomic_t in_use = -1;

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
  const int next = in_use == 0 ? 1 : 0;
  Prepared& slot = slots[next];
  if (file.size() >= sizeof slot.file || folder.size() >= sizeof slot.folder) {
    in_use = -1;
    return;
  }
  std::memcpy(slot.file, file.c_str(), file.size() + 1);
  std::memcpy(slot.folder, folder.c_str(), folder.size() + 1);
  std::atomic_signal_fence(std::memory_order_release);
  in_use = next;
}

void clear_saved_sync() { in_use = -1; }

void sync_saved_round() {
  const int taken = in_use;
  if (taken < 0) {
    return;
  }
  in_use = -1;
  std::atomic_signal_fence(std::memory_order_acquire);
  sync_path(slots[taken].file, 0);
  sync_path(slots[taken].folder, O_DIRECTORY);
}
