// Plays rounds of the line mode through pipes as a player would, with
// guesses of its own making and its own scorer, and prints what the rounds
// cost the game: its wall time, its CPU time, the time from the last answer
// to its end, and what it held at the last question. It times whole
// processes from outside, so that a reader can repeat any figure with it:
//
//   line_rounds [--rounds N] [--guesses random|consistent|fixed] [--seed S]
//               [--memory] [--home DIR] -- COMMAND [ARG ...]
//
// The game keeps its files under DIR (data/ and config/), or under a fresh
// temporary folder removed at the end: never in the real home.
//
// random: a code drawn anew every turn; consistent: a code drawn among those
// that fit every mark so far, as a careful player plays; fixed: the same ten
// guesses every round, the flattering case of earlier figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int rounds = 100;
  std::string guesses = "random";
  unsigned seed = 1;
  bool memory = false;
  std::string home;
  std::vector<char*> command;
};

// The game's colour keys, read from its first line: "(r g y b m w)".
std::string keys_from(const std::string& text) {
  const std::size_t open = text.find("a peg (");
  const std::size_t close = open == std::string::npos ? open : text.find(')', open);
  std::string keys;
  for (std::size_t at = open + 7; close != std::string::npos && at < close; ++at) {
    if (text[at] != ' ') {
      keys += text[at];
    }
  }
  return keys;
}

// The marks of a guess against a code, counted by hand: exact first, then
// each colour's common count less the exact ones.
std::pair<int, int> marks(const std::string& code, const std::string& guess) {
  int exact = 0;
  int counts_code[256] = {};
  int counts_guess[256] = {};
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == guess[i]) {
      ++exact;
    } else {
      ++counts_code[static_cast<unsigned char>(code[i])];
      ++counts_guess[static_cast<unsigned char>(guess[i])];
    }
  }
  int colour = 0;
  for (int c = 0; c < 256; ++c) {
    colour += std::min(counts_code[c], counts_guess[c]);
  }
  return {exact, colour};
}

class Guesser {
 public:
  Guesser(const Options& options, std::mt19937& random) : kind_(options.guesses), random_(random) {}

  void new_round(const std::string& keys, int length) {
    keys_ = keys;
    length_ = length;
    turn_ = 0;
    if (kind_ == "consistent") {
      fitting_.clear();
      std::string code(static_cast<std::size_t>(length), keys[0]);
      all_codes(code, 0);
    }
  }

  std::string next() {
    ++turn_;
    if (kind_ == "fixed") {
      static const char* const fixed[] = {"rgyb", "mwrg", "ybmw", "rrgg", "bbyy",
                                          "gmwr", "wyrb", "bmgy", "rgby", "mmww"};
      last_ = fixed[(turn_ - 1) % 10];
    } else if (kind_ == "consistent" && !fitting_.empty()) {
      last_ = fitting_[std::uniform_int_distribution<std::size_t>(0, fitting_.size() - 1)(random_)];
    } else {
      last_.clear();
      for (int i = 0; i < length_; ++i) {
        last_ += keys_[std::uniform_int_distribution<std::size_t>(0, keys_.size() - 1)(random_)];
      }
    }
    return last_;
  }

  void marked(int exact, int colour) {
    if (kind_ != "consistent") {
      return;
    }
    std::vector<std::string> kept;
    for (const std::string& code : fitting_) {
      if (marks(code, last_) == std::make_pair(exact, colour)) {
        kept.push_back(code);
      }
    }
    fitting_.swap(kept);
  }

 private:
  void all_codes(std::string& code, int at) {
    if (at == length_) {
      fitting_.push_back(code);
      return;
    }
    for (char key : keys_) {
      code[static_cast<std::size_t>(at)] = key;
      all_codes(code, at + 1);
    }
  }

  std::string kind_;
  std::mt19937& random_;
  std::string keys_;
  int length_ = 4;
  int turn_ = 0;
  std::string last_;
  std::vector<std::string> fitting_;
};

bool ends_with(const std::string& text, const char* end) {
  const std::size_t size = std::strlen(end);
  return text.size() >= size && text.compare(text.size() - size, size, end) == 0;
}

long resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return 0;
}

// What the game holds once its threads have nothing left to do.
long resident_when_idle(pid_t pid) {
  long last = -1;
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    long ticks = 0;
    std::size_t at = text.rfind(')');
    for (int field = 2; field <= 14 && at != std::string::npos; ++field) {
      at = text.find(' ', at + 1);
      if (field >= 13 && at != std::string::npos) {
        ticks += std::atol(text.c_str() + at + 1);
      }
    }
    if (ticks == last) {
      return resident_kb(pid);
    }
    last = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

void write_line(int fd, const std::string& line) {
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    std::perror("write");
  }
}

Options parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string option = argv[i];
    if (option == "--memory") {
      options.memory = true;
    } else if (i + 1 < argc && option == "--rounds") {
      options.rounds = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--guesses") {
      options.guesses = argv[++i];
    } else if (i + 1 < argc && option == "--home") {
      options.home = argv[++i];
    } else if (i + 1 < argc && option == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "line_rounds: unknown option %s\n", argv[i]);
      std::exit(2);
    }
  }
  for (++i; i < argc; ++i) {
    options.command.push_back(argv[i]);
  }
  if (options.command.empty() || options.rounds < 1 ||
      (options.guesses != "random" && options.guesses != "consistent" && options.guesses != "fixed")) {
    std::fprintf(stderr, "usage: line_rounds [--rounds N] [--guesses random|consistent|fixed] [--seed S] "
                         "[--memory] [--home DIR] -- COMMAND [ARG ...]\n");
    std::exit(2);
  }
  options.command.push_back(nullptr);
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  std::string home = options.home;
  if (home.empty()) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/line_rounds.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    home = pattern;
  }
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  // Removes the folder made here once the game is done with it.
  struct Temporary {
    std::string folder;
    ~Temporary() {
      if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    }
  } const temporary{options.home.empty() ? home : std::string()};
  std::mt19937 random(options.seed);
  Guesser guesser(options, random);
  int to_game[2], from_game[2];
  if (pipe(to_game) != 0 || pipe(from_game) != 0) {
    std::perror("pipe");
    return 1;
  }
  const Clock::time_point started = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(to_game[0], 0);
    dup2(from_game[1], 1);
    for (int fd : {to_game[0], to_game[1], from_game[0], from_game[1]}) {
      close(fd);
    }
    execvp(options.command[0], options.command.data());
    _exit(127);
  }
  close(to_game[0]);
  close(from_game[1]);
  std::string tail;  // the end of what the game wrote
  std::string keys;
  int length = 0;
  int asked = 0;
  int turns = 0;
  bool answered_last = false;
  bool round_begun = false;
  long kept_kb = 0;
  Clock::time_point last_answer = Clock::now();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(from_game[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    if (answered_last) {
      continue;
    }
    tail.append(buffer, static_cast<std::size_t>(n));
    // Whole lines first: the first names the keys, a turn's the marks.
    std::size_t line_end;
    while ((line_end = tail.find('\n')) != std::string::npos) {
      const std::string line = tail.substr(0, line_end);
      tail.erase(0, line_end + 1);
      if (keys.empty() && line.find("a peg (") != std::string::npos) {
        keys = keys_from(line);
        const std::size_t at = line.find("the code of ");
        length = at == std::string::npos ? 4 : std::atoi(line.c_str() + at + 12);
      }
      // "Turn 3 of 10: Turn 3: rgyb, XX..: 2 right places, 0 right ...".
      const std::size_t said = line.rfind("Turn ");
      const std::size_t first = said == std::string::npos ? said : line.find(": ", said);
      const std::size_t place = first == std::string::npos ? first : line.find(": ", first + 2);
      if (place != std::string::npos && line.find(" right place", place) != std::string::npos) {
        const std::size_t comma = line.find(", ", place);
        guesser.marked(std::atoi(line.c_str() + place + 2),
                       comma == std::string::npos ? 0 : std::atoi(line.c_str() + comma + 2));
      }
    }
    // What is left is an open question.
    if (ends_with(tail, "([Y]/n) ")) {
      ++asked;
      round_begun = false;
      answered_last = asked >= options.rounds;
      if (answered_last && options.memory) {
        kept_kb = resident_when_idle(child);
      }
      last_answer = Clock::now();
      write_line(to_game[1], answered_last ? "n" : "y");
      if (answered_last) {
        close(to_game[1]);
      }
      tail.clear();
    } else if (tail.rfind("Turn ", 0) == 0 && ends_with(tail, ": ")) {
      if (!round_begun) {
        guesser.new_round(keys, length);
        round_begun = true;
      }
      ++turns;
      last_answer = Clock::now();
      write_line(to_game[1], guesser.next());
      tail.clear();
    }
  }
  close(from_game[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const Clock::time_point ended = Clock::now();
  const double wall = std::chrono::duration<double>(ended - started).count();
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("rounds %d turns %d guesses %s wall_s %.3f game_cpu_s %.3f rounds_per_s %.0f leave_ms %.1f "
              "peak_kb %ld",
              asked, turns, options.guesses.c_str(), wall, cpu, asked / wall,
              std::chrono::duration<double, std::milli>(ended - last_answer).count(), usage.ru_maxrss);
  if (options.memory) {
    std::printf(" kept_kb %ld", kept_kb);
  }
  std::printf("\n");
  if (!answered_last) {
    std::fprintf(stderr, "line_rounds: the game ended after %d of %d rounds\n", asked, options.rounds);
    return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
