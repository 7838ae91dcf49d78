// The solver: how strong its play is, and how long a hint and an analysis
// take, on one core.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <random>
#include <vector>

#include "analysis.h"
#include "round.h"
#include "scoring.h"
#include "secret_code.h"
#include "solver.h"
#include "strategy_quality.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Visits indices 0, step, 2 * step and so on, so a step of 23 samples 0, 23, 46. The walk splits
// these codes by the marks each guess earns, so codes sharing a history share one next_guess call
// instead of being played game by game.
void quality(int length, int step, const char* goal) {
  const Solver solver(length);
  std::vector<int> codes;
  for (std::size_t index = 0; index < solver.codes().size(); index += static_cast<std::size_t>(step)) {
    codes.push_back(static_cast<int>(index));
  }
  std::map<int, int> taken;
  std::vector<Clue> clues;
  const auto start = Clock::now();
  // Turn 1 is passed because the first guess counts: a code equal to it is filed under 1. The walk
  // pops each clue it pushes, so clues is empty again afterwards.
  walk_strategy(solver, clues, codes, 1, taken);
  long long total = 0;
  int worst = 0;
  for (const auto& entry : taken) {
    // Weights each number of turns by the codes that took it: with {1: 1, 2: 3} the total is 1 + 6
    // = 7, an average of 1.75 over 4 codes.
    total += static_cast<long long>(entry.first) * entry.second;
    worst = std::max(worst, entry.first);
  }
  std::printf("%d pegs, %zu codes%s: average %.4f turns, worst %d   %s\n", length, codes.size(),
              step > 1 ? " (a fixed sample, one code in every 23)" : "",
              static_cast<double>(total) / static_cast<double>(codes.size()), worst, goal);
  std::printf("    turns:");
  for (const auto& entry : taken) {
    std::printf("  %d: %d", entry.first, entry.second);
  }
  std::printf("   (%.1f s to walk)\n", milliseconds_since(start) / 1000);
}

// The slowest hint at each turn over seeded games, where guesses are the
// solver's own until the code is broken.
void hint_times(int length, int games, double limit_ms) {
  const Solver solver(length);
  // The fixed seed draws the same codes on each run, with a sequence of its own per length. The
  // modulo below keeps that true across standard libraries, which a uniform_int_distribution would
  // not promise.
  std::mt19937 random(20261218U + static_cast<unsigned>(length));
  std::map<int, double> slowest;
  double analysis_slowest = 0;
  for (int game = 0; game < games; ++game) {
    const Code code =
        solver.codes()[random() % solver.codes().size()].unpacked();
    std::vector<Clue> clues;
    for (int turn = 1; turn <= 10; ++turn) {
      const auto start = Clock::now();
      // The second argument counts the turns left, this one included: 10 at turn 1, 1 at turn 10.
      const Guess guess = solver.next_guess(clues, 11 - turn);
      slowest[turn] = std::max(slowest[turn], milliseconds_since(start));
      const Marks marks = marks_of(score_guess(code, guess));
      // Leaves before the push, so the winning guess never becomes a clue and the analysis below
      // covers just the turns that missed.
      if (marks.exact == length) {
        break;
      }
      clues.push_back(Clue{guess, marks});
    }
    // The analysis of a finished round: what was still possible after
    // each turn, and the solver's par for the code.
    const auto start = Clock::now();
    // Grows by one clue a pass, so consistent() runs once for each prefix of the game. The results
    // are thrown away because the time alone is wanted; a game won at turn 1 times turns_to_break
    // by itself.
    std::vector<Clue> so_far;
    for (const Clue& clue : clues) {
      so_far.push_back(clue);
      static_cast<void>(solver.consistent(so_far).size());
    }
    static_cast<void>(solver.turns_to_break(code));
    analysis_slowest = std::max(analysis_slowest, milliseconds_since(start));
  }
  double worst = 0;
  std::printf("%d pegs, slowest hint by turn over %d games:", length, games);
  for (const auto& entry : slowest) {
    std::printf("  %d: %.1f ms", entry.first, entry.second);
    worst = std::max(worst, entry.second);
  }
  std::printf("\n    slowest hint %.1f ms (limit %.0f ms); slowest count of a round's codes left and par %.1f ms"
              " (the coach's analysis: coach_bench)\n",
              worst, limit_ms, analysis_slowest);
}

// The slowest hint over histories a player could make: openings of two
// pairs, then guesses that fit the marks so far or are any code at all.
// The look-ahead budget shows here, where the solver's own lines are easy.
void player_hint_times(int length, int games, double limit_ms) {
  // The hints are timed but never played. The guesses come from the seeded generator and the
  // consistent codes, so a change in what next_guess prefers leaves these histories as they were.
  const Solver solver(length);
  std::mt19937 random(20261219U + static_cast<unsigned>(length));
  double slowest = 0;
  std::size_t slowest_candidates = 0;
  int slowest_turn = 0;
  for (int game = 0; game < games; ++game) {
    const Code code = solver.codes()[random() % solver.codes().size()].unpacked();
    std::vector<Clue> clues;
    // Even games guess among the codes that still fit; odd ones take any code, even one already
    // ruled out.
    const bool fitting = game % 2 == 0;
    for (int turn = 1; turn <= 8; ++turn) {
      // Counted before the clock starts, so this work stays out of the hint's time.
      const std::size_t candidates = solver.consistent(clues).size();
      const auto start = Clock::now();
      static_cast<void>(solver.next_guess(clues, 11 - turn));
      const double taken = milliseconds_since(start);
      if (taken > slowest) {
        slowest = taken;
        slowest_candidates = candidates;
        slowest_turn = turn;
      }
      Guess guess;
      if (turn == 1) {
        // Both colours lie in 1 to 6 and may be equal, which gives one colour throughout. With 5
        // pegs, length / 2 is 2: two pegs of a, then three of b.
        const int a = 1 + static_cast<int>(random() % 6);
        const int b = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) {
          guess.push_back(i < length / 2 ? a : b);
        }
      } else if (fitting) {
        // Never empty, so the modulo is sound: the secret fits the marks it gave itself.
        const std::vector<int> left = solver.consistent(clues);
        guess = solver.codes()[static_cast<std::size_t>(left[random() % left.size()])].unpacked();
      } else {
        guess = solver.codes()[random() % solver.codes().size()].unpacked();
      }
      const Marks marks = marks_of(score_guess(code, guess));
      if (marks.exact == length) {
        break;
      }
      clues.push_back(Clue{guess, marks});
    }
  }
  std::printf("%d pegs, slowest hint over %d players' games: %.1f ms (limit %.0f ms), at turn %d with %zu codes left\n",
              length, games, slowest, limit_ms, slowest_turn, slowest_candidates);
}

// The slowest hint after the first guesses players commonly make (one
// colour throughout, pairs, three of one colour, all colours different),
// for every answer to them, and for their follow-ups: every code that fits
// the answer, up to a dozen of them, as the second guess, and every answer
// to that.
void common_opening_hint_times(int length, double limit_ms) {
  const Solver solver(length);
  // Cuts one six-colour list to the length in hand: {1, 1, 2, 2, 3, 3} becomes 1 1 2 2 at 4 pegs
  // and 1 1 2 2 3 at 5.
  auto pattern = [length](std::initializer_list<int> values) {
    Code code;
    for (int value : values) {
      if (static_cast<int>(code.size()) < length) {
        code.push_back(value);
      }
    }
    while (static_cast<int>(code.size()) < length) {
      code.push_back(static_cast<int>(code.size()) % 6 + 1);
    }
    return code;
  };
  const Code openings[] = {pattern({1, 1, 1, 1, 1, 1}), pattern({1, 1, 2, 2, 3, 3}), pattern({1, 1, 1, 2, 2, 2}),
                           pattern({1, 2, 3, 4, 5, 6})};
  double slowest = 0;
  long long hints = 0;
  for (const Code& opening : openings) {
    // Groups the code indices by the marks they give the opening, so just the answers that can
    // really occur are timed, and each group is already the list of codes that fit.
    std::map<std::pair<int, int>, std::vector<int>> answers;
    for (std::size_t index = 0; index < solver.codes().size(); ++index) {
      const Marks marks = score_packed(solver.codes()[index], PackedCode::of(opening));
      answers[{marks.exact, marks.colour_only}].push_back(static_cast<int>(index));
    }
    for (const auto& answer : answers) {
      // All pegs exact means the opening was the code, and no hint follows.
      if (answer.first.first == length) {
        continue;
      }
      std::vector<Clue> clues = {Clue{opening, Marks{answer.first.first, answer.first.second}}};
      auto start = Clock::now();
      static_cast<void>(solver.next_guess(clues, 9));
      slowest = std::max(slowest, milliseconds_since(start));
      ++hints;
      const std::vector<int>& fitting = answer.second;
      for (std::size_t pick = 0; pick < fitting.size() && pick < 12; ++pick) {
        // Spaces the picks evenly through the list. With 30 codes, picks 0, 1, 2 and 3 land on 0,
        // 2, 5 and 7, and pick 11 on 27; with 5 codes each is taken once. Multiplying before
        // dividing keeps the fraction from being lost early.
        const std::size_t spread = pick * fitting.size() / std::min<std::size_t>(12, fitting.size());
        const Guess second = solver.codes()[static_cast<std::size_t>(fitting[spread])].unpacked();
        std::map<std::pair<int, int>, bool> seconds;
        for (int index : fitting) {
          const Marks marks = score_packed(solver.codes()[static_cast<std::size_t>(index)], PackedCode::of(second));
          // False for the answer that breaks the code, which the loop below skips. It turns up
          // each time, since second is itself one of the fitting codes.
          seconds[{marks.exact, marks.colour_only}] = marks.exact != length;
        }
        for (const auto& next : seconds) {
          if (!next.second) {
            continue;
          }
          clues.push_back(Clue{second, Marks{next.first.first, next.first.second}});
          start = Clock::now();
          static_cast<void>(solver.next_guess(clues, 8));
          slowest = std::max(slowest, milliseconds_since(start));
          ++hints;
          // Back to the opening's clue alone, ready for the next answer or the next second guess.
          clues.pop_back();
        }
      }
    }
  }
  std::printf("%d pegs, slowest hint after the common first guesses and their follow-ups: %.1f ms over %lld hints"
              " (limit %.0f ms)\n",
              length, slowest, hints, limit_ms);
}

// Every variant's slowest hint and slowest analysis of a whole round, over
// seeded games: half played by the hints, half by a player guessing any
// code of the variant.
void variant_times(int length, const Variant& variant, int games) {
  const auto made = Clock::now();
  const Solver solver(length, variant);
  const double making = milliseconds_since(made);
  // The seed depends on length and colours but not on blanks: 4 pegs add 70 with 6 colours and 72
  // with 8, and a variant with blanks starts from the same seed as its twin without.
  std::mt19937 random(20261220U + static_cast<unsigned>(length * 16 + variant.colours));
  double slowest_hint = 0;
  double slowest_analysis = 0;
  for (int game = 0; game < games; ++game) {
    SecretCode secret(length, static_cast<std::uint32_t>(random()), variant);
    secret.generate();
    Round round(Settings{length, 10, false, variant}, secret.pegs());
    std::vector<Clue> clues;
    while (!round.over()) {
      const auto start = Clock::now();
      // Timed in odd games too, where the hint may then be replaced. One clue is added per turn,
      // so the turns left run from 10 down to 1.
      Guess guess = solver.next_guess(clues, 10 - static_cast<int>(clues.size()));
      slowest_hint = std::max(slowest_hint, milliseconds_since(start));
      // Random guesses fill at most the first six turns of an odd game; from the seventh the hints
      // take over.
      if (game % 2 == 1 && clues.size() < 6) {
        guess = solver.codes()[random() % solver.codes().size()].unpacked();
      }
      const Turn& turn = round.play(guess);
      clues.push_back(Clue{guess, marks_of(turn.markers)});
    }
    const auto start = Clock::now();
    // Made inside the timed stretch and anew for each game, so its construction counts towards the
    // analysis.
    Coach coach(solver);
    static_cast<void>(analyse_round(round, 1, solver, coach).size());
    slowest_analysis = std::max(slowest_analysis, milliseconds_since(start));
  }
  std::printf("%d pegs, %-32s %7zu codes: slowest hint %6.1f ms, slowest analysis %6.1f ms, over %d games"
              " (solver made in %.0f ms)\n",
              length, variant.description().c_str(), solver.codes().size(), slowest_hint, slowest_analysis, games,
              making);
}

}  // namespace

// The goals and limits are printed beside the figures for a reader to compare. Nothing here tests
// them, and the exit status is 0 however slow a hint was.
int main() {
  std::printf("== strategy, every game from the first turn\n");
  quality(4, 1, "(the least there is among strategies that never need more than 5: 4.3410)");
  quality(5, 1, "(goal: average below 4.72, worst 6)");
  quality(6, 23, "(goal: worst 7; every code once, not a sample, in the README)");  // the sample's step, as printed
  std::printf("\n== time\n");
  hint_times(4, 200, 20);
  hint_times(5, 60, 20);
  hint_times(6, 20, 20);
  common_opening_hint_times(4, 20);
  common_opening_hint_times(5, 20);
  common_opening_hint_times(6, 20);
  player_hint_times(4, 2000, 20);
  player_hint_times(5, 1000, 20);
  player_hint_times(6, 1000, 20);
  std::printf("\n== variants (goal at 6 pegs and 8 colors: hint <= 200 ms, analysis <= 100 ms)\n");
  // Twelve variants in all: three lengths, two colour counts, with and without blanks. Those with
  // 6 pegs play 16 games each, the others 40.
  for (int length = 4; length <= 6; ++length) {
    for (int colours : {6, 8}) {
      for (bool blanks : {false, true}) {
        variant_times(length, Variant{colours, false, blanks}, length == 6 ? 16 : 40);
      }
    }
  }
  return 0;
}
