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
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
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

// One run of a command as a user starts it, its output thrown away: the
// wall time and the processor time it took, from the kernel's own count.
// Started by posix_spawn, so that this large process is not copied first.
struct ProcessTime {
  double wall_ms;
  double cpu_ms;
  long peak_kb;  // the most memory it held at once
};

ProcessTime run_once(const std::vector<std::string>& command, const std::string& data_home) {
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  const std::string data = "XDG_DATA_HOME=" + data_home;
  char* envp[] = {const_cast<char*>(data.c_str()), const_cast<char*>("LC_ALL=C"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t child = -1;
  posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = milliseconds_since(start);
  const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return ProcessTime{wall, cpu, usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The two commands in turn, a then b, so that a drift of the machine's speed
// touches both alike; the medians of each, and of the ratio pair by pair.
struct Comparison {
  ProcessTime a;
  ProcessTime b;
  double wall_ratio;
  double cpu_ratio;
};

Comparison interleaved(const std::vector<std::string>& a, const std::vector<std::string>& b,
                       const std::string& data_home, int runs) {
  run_once(a, data_home);
  run_once(b, data_home);
  std::vector<double> a_wall, a_cpu, b_wall, b_cpu, wall_ratio, cpu_ratio;
  for (int run = 0; run < runs; ++run) {
    const ProcessTime first = run_once(a, data_home);
    const ProcessTime second = run_once(b, data_home);
    a_wall.push_back(first.wall_ms);
    a_cpu.push_back(first.cpu_ms);
    b_wall.push_back(second.wall_ms);
    b_cpu.push_back(second.cpu_ms);
    wall_ratio.push_back(first.wall_ms / second.wall_ms);
    cpu_ratio.push_back(first.cpu_ms / std::max(second.cpu_ms, 0.001));
  }
  return Comparison{{median(a_wall), median(a_cpu), 0}, {median(b_wall), median(b_cpu), 0}, median(wall_ratio),
                    median(cpu_ratio)};
}

// The first two processors this process may use, as taskset names them.
std::string two_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::string named;
  int found = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    for (int cpu = 0; cpu < CPU_SETSIZE && found < 2; ++cpu) {
      if (CPU_ISSET(cpu, &set)) {
        named += (found++ == 0 ? "" : ",") + std::to_string(cpu);
      }
    }
  }
  return named.empty() ? "0" : named;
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
  // On two processors, as the goals are set, and on every one this run
  // may use, which flatters the reading in waves of pieces.
  const std::string two = two_processors();
  std::printf("a million rounds, %.1f MB, warm in the page cache, whole processes in turn, medians of 11:\n",
              static_cast<double>(std::filesystem::file_size(path)) / 1e6);
  for (const std::string& processors : {two, std::string()}) {
    const std::vector<std::string> pin =
        processors.empty() ? std::vector<std::string>{} : std::vector<std::string>{"taskset", "-c", processors};
    const auto pinned = [&](std::vector<std::string> command) {
      command.insert(command.begin(), pin.begin(), pin.end());
      return command;
    };
    const std::string where = processors.empty() ? "every processor (flattering)" : "processors " + processors;
    const Comparison c =
        interleaved(pinned({KOLORWRIGHT_PROGRAM, "--stats", "--no-config"}), pinned({"wc", "-l", path}), home, 11);
    std::printf("  on %s: kolorwright --stats %.1f ms wall, %.1f ms CPU; wc -l %.1f ms wall, %.1f ms CPU\n"
                "    %.2f times the wall time (goal 3 on two), %.2f times the CPU (goal 4)\n",
                where.c_str(), c.a.wall_ms, c.a.cpu_ms, c.b.wall_ms, c.b.cpu_ms, c.wall_ratio, c.cpu_ratio);
    const Comparison h =
        interleaved(pinned({KOLORWRIGHT_PROGRAM, "--history", "--no-config"}), pinned({"cat", path}), home, 11);
    std::printf("  on %s: kolorwright --history %.1f ms wall, %.1f ms CPU; cat %.1f ms wall, %.1f ms CPU\n"
                "    %.2f times the wall time (goal 2)\n",
                where.c_str(), h.a.wall_ms, h.a.cpu_ms, h.b.wall_ms, h.b.cpu_ms, h.wall_ratio);
  }
  // The memory --stats holds, at a million rounds and at two: what each
  // round more costs, apart from what any start costs.
  const std::vector<std::string> stats = {KOLORWRIGHT_PROGRAM, "--stats", "--no-config"};
  const long million_kb = run_once(stats, home).peak_kb;
  {
    std::ofstream file(path, std::ios::app);
    for (std::int64_t number = 1000000; number < 2000000; ++number) {
      file << format_record(sample(number));
    }
  }
  const long two_million_kb = run_once(stats, home).peak_kb;
  std::printf("kolorwright --stats peak memory: %ld kB at a million rounds, %ld kB at two;\n"
              "  %.1f bytes a round more (goal 16)\n",
              million_kb, two_million_kb, static_cast<double>(two_million_kb - million_kb) * 1024 / 1e6);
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
  // The peak wait4 gives for a spawned process is at least the spawner's
  // own, which the reading in this process raises to that of a million
  // rounds: the processes are measured first, while this one is small.
  against_wc();
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(folder());
  return 0;
}
