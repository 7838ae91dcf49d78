/*
 * A seccomp filter in the child turns each terminal flush into a notification, which the test
 * receives and answers through its own copy of the listener. The child must install the filter and
 * keep the descriptor open until the test has copied it. One call is held at a time, blocked in
 * the kernel until it is answered.
 */
#include "held_flushes.h"

#include <cstddef>
#include <cstring>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

#if defined(__x86_64__)
constexpr unsigned int native_arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned int native_arch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned int native_arch = 0;
#endif

}  // namespace

// Call numbers differ by architecture, so that is checked first. The failing jumps skip 5, 3 and 1
// instructions, all landing on the final allow.
int HeldFlushes::hold_in_child() {
  if (native_arch == 0) {
    return -1;
  }
  // Any other call goes through untouched; so does a flush of another
  // architecture's calls, which the child never makes.
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, native_arch, 0, 5),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ioctl, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, TCFLSH, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
  // Without this an unprivileged process may not install a filter.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    return -1;
  }
  const long listener = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter);
  return listener < 0 ? -1 : static_cast<int>(listener);
}

HeldFlushes::HeldFlushes(pid_t child, int child_listener) {
  if (child_listener < 0) {
    return;
  }
  // By number: the C library's wrappers of these are not declared for C++.
  const long process = syscall(SYS_pidfd_open, child, 0);
  if (process < 0) {
    return;
  }
  // The number means something only in the child, so a duplicate is taken, owned here; a failure
  // leaves -1.
  listener_ = static_cast<int>(syscall(SYS_pidfd_getfd, process, child_listener, 0));
  close(static_cast<int>(process));
}

HeldFlushes::~HeldFlushes() {
  // Closing the listener first would make the held call fail instead of going on.
  release();
  if (listener_ >= 0) {
    close(listener_);
  }
}

bool HeldFlushes::wait(int timeout_ms) {
  if (listener_ < 0) {
    return false;
  }
  // No second call is received before release, so id_ is never overwritten.
  if (holding_) {
    return true;
  }
  pollfd ready{listener_, POLLIN, 0};
  if (poll(&ready, 1, timeout_ms) <= 0 || (ready.revents & POLLIN) == 0) {
    return false;
  }
  seccomp_notif call;
  // The kernel rejects a receive buffer that is not zeroed.
  std::memset(&call, 0, sizeof call);
  if (ioctl(listener_, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) {
    return false;
  }
  id_ = call.id;
  holding_ = true;
  return true;
}

void HeldFlushes::release() {
  if (!holding_) {
    return;
  }
  holding_ = false;
  seccomp_notif_resp answer;
  std::memset(&answer, 0, sizeof answer);
  answer.id = id_;
  // The kernel then runs the original call itself; error and value must stay zero with this flag.
  answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
  // A child gone meanwhile has nothing left to let go on.
  ioctl(listener_, SECCOMP_IOCTL_NOTIF_SEND, &answer);
}
