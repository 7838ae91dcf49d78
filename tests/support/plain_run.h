#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pty_terminal.h"

extern char** environ;

// The program run in the line mode through pipes, for the tests of what a
// user types at it; its users take the names into their own namespace.
namespace plain_run_support {

namespace fs = std::filesystem;

struct Outcome {
  std::string out;
  std::string error;
  int status = -1;
};

// The real program with pipes for its input and outputs, and a home of its
// own; variables given no value are unset.
class PlainRun {
 public:
  PlainRun() {
    char name[] = "/tmp/kolorwright-plain-XXXXXX";
    home_ = mkdtemp(name);
  }
  ~PlainRun() {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  const std::string& home() const { return home_; }
  // Runs the program through this command first, such as a shell that sets
  // a limit: the program and its arguments follow it.
  void run_through(std::vector<std::string> prefix) { prefix_ = std::move(prefix); }

  // Starts the program with pipes for its input and outputs: the ends
  // kept here are in[1], out[0] and error[0].
  pid_t spawn(const std::vector<std::string>& arguments, const Environment& extra, int (&in)[2], int (&out)[2],
              int (&error)[2]) const {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string entry = *variable;
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = name == "XDG_DATA_HOME" || name == "XDG_CONFIG_HOME" || name == "NO_COLOR";
      for (const auto& change : extra) {
        replaced = replaced || change.first == name;
      }
      if (!replaced) {
        environment.push_back(entry);
      }
    }
    environment.push_back("XDG_DATA_HOME=" + home_);
    environment.push_back("XDG_CONFIG_HOME=" + home_ + "/config");
    for (const auto& change : extra) {
      if (change.second) {
        environment.push_back(change.first + "=" + *change.second);
      }
    }
    std::vector<std::string> command = prefix_;
    command.push_back(PtyTerminal::program());
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& part : command) {
      argv.push_back(part.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(error, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, error[1], 2);
    // No controlling terminal either: only the pipes.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = -1;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(in[0]);
    close(out[1]);
    close(error[1]);
    return child;
  }

  Outcome run(const std::vector<std::string>& arguments, const std::string& input, const Environment& extra = {}) const {
    int in[2], out[2], error[2];
    const pid_t child = spawn(arguments, extra, in, out, error);
    // The whole script at once, then its end, as a pipe gives it.
    std::size_t written = 0;
    while (written < input.size()) {
      const ssize_t n = write(in[1], input.data() + written, input.size() - written);
      if (n <= 0) {
        break;
      }
      written += static_cast<std::size_t>(n);
    }
    close(in[1]);
    Outcome result;
    pollfd fds[] = {{out[0], POLLIN, 0}, {error[0], POLLIN, 0}};
    int open_count = 2;
    while (open_count > 0 && poll(fds, 2, 10000) > 0) {
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) {
          continue;
        }
        char buffer[4096];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n <= 0) {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open_count;
        } else {
          (i == 0 ? result.out : result.error).append(buffer, static_cast<std::size_t>(n));
        }
      }
    }
    waitpid(child, &result.status, 0);
    return result;
  }

 private:
  std::string home_;
  std::vector<std::string> prefix_;
};

}  // namespace plain_run_support
