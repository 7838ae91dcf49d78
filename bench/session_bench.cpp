// A session in the line mode, played through pipes by a script that answers
// whatever the game asks, as a player at a screen reader would: how long
// leaving takes after the last answer, and the memory each round played
// adds to the session.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Session {
  double leave_ms = 0;  // from the last answer to the end of the process
  long kept_kb = 0;  // resident at the last question, all work done
  int rounds = 0;  // the analyses printed
};

// A number from the process's status, in kB, or its CPU time in ticks.
long status_kb(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      return std::atol(line.c_str() + std::strlen(field));
    }
  }
  return 0;
}
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    ticks += i >= 14 ? std::atol(field.c_str()) : 0;
  }
  return ticks;
}

// What the session holds once its threads have nothing left to do.
long resident_when_idle(pid_t pid) {
  long before = cpu_ticks(pid);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long now = cpu_ticks(pid);
    if (now == before) {
      return status_kb(pid, "VmRSS:");
    }
    before = now;
  }
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void write_line(int fd, const std::string& line) {
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    std::perror("write");
  }
}

// Plays so many rounds of 4 pegs and 10 turns, the same guesses each turn
// of every round, so that the coach's work is alike from run to run; the
// codes differ, and with them the rounds.
Session play(int rounds, const std::string& home, bool measure_memory = false) {
  static const char* const guesses[] = {"rgyb", "mwrg", "ybmw", "rrgg", "bbyy",
                                        "gmwr", "wyrb", "bmgy", "rgby", "mmww"};
  int to_game[2], from_game[2];
  if (pipe(to_game) != 0 || pipe(from_game) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(to_game[0], 0);
    dup2(from_game[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    for (int fd : {to_game[0], to_game[1], from_game[0], from_game[1], null}) {
      close(fd);
    }
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    execl(KOLORWRIGHT_PROGRAM, KOLORWRIGHT_PROGRAM, "--plain", "--no-config", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_game[0]);
  close(from_game[1]);
  Session session;
  std::string tail;  // the end of what the game wrote: its last question
  int turn = 0;
  int asked = 0;
  Clock::time_point last_answer;
  bool answered_last = false;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(from_game[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    const std::string chunk(buffer, static_cast<std::size_t>(n));
    // The analysis's last line, which may be split between two reads: a
    // match that ends in the new bytes, not one wholly in the old ones.
    static const std::string last_line = "\n      code ";
    const std::string seen = tail + chunk;
    const std::size_t from = tail.size() >= last_line.size() ? tail.size() - last_line.size() + 1 : 0;
    for (std::size_t at = seen.find(last_line, from); at != std::string::npos; at = seen.find(last_line, at + 1)) {
      ++session.rounds;
    }
    tail = seen.substr(seen.size() > 256 ? seen.size() - 256 : 0);
    if (answered_last) {
      continue;
    }
    if (ends_with(tail, "([Y]/n) ")) {
      ++asked;
      turn = 0;
      answered_last = asked >= rounds;
      if (answered_last && measure_memory) {
        session.kept_kb = resident_when_idle(child);
      }
      write_line(to_game[1], answered_last ? "n" : "y");
      if (answered_last) {
        last_answer = Clock::now();
        close(to_game[1]);
      }
    } else if (ends_with(tail, " of 10: ")) {
      write_line(to_game[1], guesses[turn++ % 10]);
    }
  }
  close(from_game[0]);
  int status = 0;
  waitpid(child, &status, 0);
  session.leave_ms = std::chrono::duration<double, std::milli>(Clock::now() - last_answer).count();
  if (!answered_last) {
    std::fprintf(stderr, "the game ended before the last round\n");
  }
  return session;
}

std::string fresh_home() {
  char name[] = "/tmp/kolorwright-session-XXXXXX";
  return std::string(mkdtemp(name));
}

}  // namespace

int main() {
  std::vector<double> leaving;
  int printed = 0;
  for (int run = 0; run < 5; ++run) {
    const std::string home = fresh_home();
    const Session session = play(100, home);
    leaving.push_back(session.leave_ms);
    printed = session.rounds;
    std::filesystem::remove_all(home);
  }
  std::sort(leaving.begin(), leaving.end());
  std::printf("leaving after 100 rounds of 10 turns answered through pipes, the same ten guesses every round\n"
              "(flattering: see the line mode as players play it), on every processor, the analysis of all %d printed:\n"
              "  %.1f ms from the last answer to the end (median of 5; goal 50 ms)\n",
              printed, leaving[leaving.size() / 2]);
  // What each round more costs, apart from what any session holds.
  const std::string home = fresh_home();
  const Session few = play(200, home, true);
  std::filesystem::remove_all(home);
  const std::string other_home = fresh_home();
  const Session many = play(2200, other_home, true);
  std::filesystem::remove_all(other_home);
  std::printf("resident at the last question, the analyses worked out: %ld kB after 200 rounds, %ld kB after 2,200;\n"
              "  %.0f bytes a round more (goal 200)\n",
              few.kept_kb, many.kept_kb, static_cast<double>(many.kept_kb - few.kept_kb) * 1024 / 2000);
  return 0;
}
