// Reading the round log and appending to it, on files in a temporary folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_id.h"
#include "round_log.h"
#include "session.h"

namespace {

// A round as the game writes it: its date and game ID too.
RoundRecord sample(std::int64_t number) {
  RoundRecord record;
  record.time = 1797595200 - 1000000 + number;
  record.settings = Settings{4 + static_cast<int>(number % 3), 10};
  record.won = number % 4 != 0;
  record.turns_used = record.won ? 1 + static_cast<int>(number % 9) : 10;
  record.code.assign(static_cast<std::size_t>(record.settings.code_length), 1 + static_cast<int>(number % 6));
  record.guesses.assign(static_cast<std::size_t>(record.turns_used), record.code);
  record.date = "2026-12-" + std::to_string(10 + number % 9);
  record.id = format_game_id(GameId(record.settings.code_length, 10, static_cast<std::uint32_t>(1 + number)));
  return record;
}

std::string folder() {
  static const std::string path = [] {
    char name[] = "/tmp/kolorwright-bench-XXXXXX";
    return std::string(mkdtemp(name));
  }();
  return path;
}

// A log of a million rounds, read whole and added up, as a new game does.
void read_a_million_rounds(benchmark::State& state) {
  const std::string path = folder() + "/million";
  {
    std::ofstream file(path);
    file << format_header();
    for (std::int64_t number = 0; number < 1000000; ++number) {
      file << format_record(sample(number));
    }
  }
  for (auto _ : state) {
    RoundLog log(path);
    log.catch_up();
    benchmark::DoNotOptimize(log.statistics().settings().size());
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(read_a_million_rounds)->Unit(benchmark::kMillisecond)->Iterations(5);

void append_one_round(benchmark::State& state) {
  const std::string path = folder() + "/appended";
  RoundLog log(path);
  std::int64_t number = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(log.append(sample(number++)));
  }
}
BENCHMARK(append_one_round)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of a few runs of a command, its output thrown away.
double median_run(const std::vector<std::string>& command, const std::string& data_home) {
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      setenv("XDG_DATA_HOME", data_home.c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
      }
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    times.push_back(milliseconds_since(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The figures against wc -l on the same file, measured in this run: --stats
// reads the whole log, and the verdict after a round's last key, with the
// log read ahead while the round was played.
void against_wc() {
  const std::string home = folder() + "/home";
  const std::string path = home + "/kolorwright/rounds";
  std::filesystem::create_directories(home + "/kolorwright");
  {
    std::ofstream file(path);
    file << format_header();
    for (std::int64_t number = 0; number < 1000000; ++number) {
      file << format_record(sample(number));
    }
  }
  const double wc = median_run({"wc", "-l", path}, home);
  const double stats = median_run({KOLORWRIGHT_PROGRAM, "--stats", "--no-config"}, home);
  std::printf("a million rounds, %.1f MB: wc -l %.1f ms, kolorwright --stats %.1f ms (%.2f times; goal 3)\n",
              static_cast<double>(std::filesystem::file_size(path)) / 1e6, wc, stats, stats / wc);
  std::vector<double> verdicts;
  for (int run = 0; run < 5; ++run) {
    RoundLog log(path);
    log.read_ahead();
    // A round takes longer than the read: the player types its guesses.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    SessionStart start;
    start.settings = Settings{4, 10};
    start.draw = SessionStart::Draw::game;
    start.game_state = static_cast<std::uint32_t>(run + 2000000);
    Session session(log, start);
    const Code code = session.begin_round().code();
    const auto last_key = Clock::now();
    const TurnReport report = session.play(code);
    verdicts.push_back(milliseconds_since(last_key));
    benchmark::DoNotOptimize(report.figures.played);
  }
  std::sort(verdicts.begin(), verdicts.end());
  std::printf("the verdict after the last key, a million rounds in the log: %.2f ms (median of 5; goal 10 ms)\n",
              verdicts[verdicts.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  against_wc();
  std::filesystem::remove_all(folder());
  return 0;
}
