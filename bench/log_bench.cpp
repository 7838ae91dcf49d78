// Reading the round log and appending to it, on files in a temporary folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "round_log.h"

namespace {

RoundRecord sample(std::int64_t number) {
  RoundRecord record;
  record.time = 1797595200 + number;
  record.settings = Settings{4 + static_cast<int>(number % 3), 10};
  record.won = number % 4 != 0;
  record.turns_used = record.won ? 1 + static_cast<int>(number % 9) : 10;
  record.code.assign(static_cast<std::size_t>(record.settings.code_length), 1 + static_cast<int>(number % 6));
  record.guesses.assign(static_cast<std::size_t>(record.turns_used), record.code);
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(folder());
  return 0;
}
