// The coach: how long the analysis of one finished round takes, over
// rounds a player could play (any code as a guess, or a code that fits
// every mark so far), each with nothing remembered from another round; and
// the memory a session's remembered searches hold as its rounds go by.
// Each analysis runs on one core, as a session's analysis threads do; the
// cores of the machine are named in the header Google Benchmark prints.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis.h"
#include "round.h"
#include "searched_figures.h"
#include "solver.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Guesses { any, fitting };

// Rounds of the setting, seeded, played to their end: a random code at each
// turn, or a random one of the codes that fit.
std::vector<Round> rounds_of(const Solver& solver, const Settings& settings, Guesses guesses, int count,
                             unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Round> rounds;
  for (int made = 0; made < count; ++made) {
    const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
    Round round(settings, code);
    while (!round.over()) {
      if (guesses == Guesses::any) {
        round.play(solver.codes()[random() % solver.codes().size()].unpacked());
      } else {
        const std::vector<int> fitting = solver.consistent(clues_of(round));
        round.play(solver.codes()[static_cast<std::size_t>(fitting[random() % fitting.size()])].unpacked());
      }
    }
    rounds.push_back(round);
  }
  return rounds;
}

// Each iteration analyses the next round with a coach of its own, as the
// first round of a session is: the slowest and the median are the figures.
void analysis(benchmark::State& state, int length, Variant variant, int turns, Guesses guesses) {
  const Solver solver(length, variant);
  const std::vector<Round> rounds =
      rounds_of(solver, Settings{length, turns, false, variant}, guesses, static_cast<int>(state.max_iterations),
                20261226U + static_cast<unsigned>(length * 100 + variant.colours * 10 + turns));
  std::vector<double> times;
  std::size_t next = 0;
  double figures = 0;
  double exact = 0;
  for (auto _ : state) {
    Coach coach(solver);
    const Round& round = rounds[next % rounds.size()];
    const auto start = Clock::now();
    const RoundFigures analysed = analysis_figures(round, solver, coach);
    benchmark::DoNotOptimize(analysis_text(round, 1, analysed).size());
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    for (const TurnFigures& turn : analysed.turns) {
      ++figures;
      exact += turn.exact != 0 ? 1 : 0;
    }
    ++next;
  }
  std::sort(times.begin(), times.end());
  state.counters["slowest_ms"] = times.back();
  state.counters["median_ms"] = times[times.size() / 2];
  // How many of the figures are exact rather than estimates.
  state.counters["exact_share"] = figures > 0 ? exact / figures : 0;
}

void four_pegs_any(benchmark::State& state) { analysis(state, 4, Variant{}, 10, Guesses::any); }
void four_pegs_fitting(benchmark::State& state) { analysis(state, 4, Variant{}, 10, Guesses::fitting); }
void four_pegs_five_turns_any(benchmark::State& state) { analysis(state, 4, Variant{}, 5, Guesses::any); }
void five_pegs_any(benchmark::State& state) { analysis(state, 5, Variant{}, 10, Guesses::any); }
void five_pegs_fitting(benchmark::State& state) { analysis(state, 5, Variant{}, 10, Guesses::fitting); }
void six_pegs_any(benchmark::State& state) { analysis(state, 6, Variant{}, 10, Guesses::any); }
void six_pegs_eight_colours_blanks_any(benchmark::State& state) {
  analysis(state, 6, Variant{8, false, true}, 10, Guesses::any);
}
void four_pegs_eight_colours_blanks_fitting(benchmark::State& state) {
  analysis(state, 4, Variant{8, false, true}, 10, Guesses::fitting);
}

BENCHMARK(four_pegs_any)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(four_pegs_fitting)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(four_pegs_five_turns_any)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(four_pegs_eight_colours_blanks_fitting)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(five_pegs_any)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(five_pegs_fitting)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(six_pegs_any)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(six_pegs_eight_colours_blanks_any)->Iterations(6)->Unit(benchmark::kMillisecond);

// A session's coach, kept from round to round as an analysis thread keeps
// it, with the searched figures shared: the heap it holds after some
// rounds and after many more, per round between the two.
void session_memory(benchmark::State& state) {
  const Solver solver(4);
  const int first = 200;
  const int last = static_cast<int>(state.range(0));
  const std::vector<Round> rounds = rounds_of(solver, Settings{4, 10, false}, Guesses::any, last, 20261227U);
  for (auto _ : state) {
    const auto searched = std::make_shared<SearchedFigures>();
    Coach coach(solver, searched);
    std::size_t at_first = 0;
    for (int index = 0; index < last; ++index) {
      benchmark::DoNotOptimize(analyse_round(rounds[static_cast<std::size_t>(index)], 1, solver, coach).size());
      if (index + 1 == first) {
        at_first = mallinfo2().uordblks;
      }
    }
    const std::size_t at_last = mallinfo2().uordblks;
    state.counters["bytes_per_round"] =
        (static_cast<double>(at_last) - static_cast<double>(at_first)) / static_cast<double>(last - first);
    state.counters["heap_kB_at_last"] = static_cast<double>(at_last) / 1024.0;
    state.counters["figures_kept"] = static_cast<double>(searched->size());
  }
}
BENCHMARK(session_memory)->Arg(1200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("cores: %u; each analysis on one of them\n", std::thread::hardware_concurrency());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
