/*
 * Times scoring and code generation with Google Benchmark: mixed guesses of four, five and six
 * pegs in rotation, a guess equal to its code, and generation at each of those lengths.
 */
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "scoring.h"
#include "secret_code.h"

namespace {

void score_guess_mixed(benchmark::State& state) {
  const std::vector<Code> codes = {{1, 1, 2, 3}, {4, 4, 4, 1, 2}, {1, 2, 3, 4, 5, 6}};
  const std::vector<Code> guesses = {{1, 2, 1, 1}, {4, 1, 1, 4, 4}, {6, 5, 4, 3, 2, 1}};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(score_guess(codes[i], guesses[i]));
    i = (i + 1) % codes.size();
  }
}
BENCHMARK(score_guess_mixed);

void score_guess_equal(benchmark::State& state) {
  const Code code = {1, 2, 3, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(score_guess(code, code));
  }
}
BENCHMARK(score_guess_equal);

void generate(benchmark::State& state) {
  // Built once with a fixed second argument, outside the loop, so that construction is not timed.
  SecretCode code(static_cast<int>(state.range(0)), 20261218U);
  for (auto _ : state) {
    code.generate();
    benchmark::DoNotOptimize(code.pegs().data());
  }
}
BENCHMARK(generate)->Arg(4)->Arg(5)->Arg(6);

}  // namespace

BENCHMARK_MAIN();
