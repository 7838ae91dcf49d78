/*
 * Pins the sequence of secret codes a seed gives, layer by layer: the engine's raw outputs, the
 * distribution that turns them into pegs from 1 to 6, and SecretCode, which draws through both.
 * ScriptedEngine replaces the engine where a test needs chosen outputs and a count of the draws. A
 * SecretCode keeps its engine state between calls, so generate and next_peg go on where the last
 * draw stopped, and the order of calls decides the pegs expected.
 */
#include <cstdint>
#include <deque>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "pegs_printing.h"
#include "minimal_standard_engine.h"
#include "secret_code.h"
#include "uniform_int_distribution.h"

namespace {

using Pegs = Code;

TEST(MinimalStandardEngine, FirstOutputsFromSeedOne) {
  MinimalStandardEngine engine(1);
  const std::vector<std::uint32_t> expected = {16807,      282475249, 1622650073,
                                               984943658,  1144108930, 470211272};
  for (std::uint32_t output : expected) {
    EXPECT_EQ(engine(), output);
  }
}

// 0, 2147483647 and 4294967294 are multiples of the modulus 2147483647. A state of 0 would stay 0
// under multiplication, so these start at 1, where the other three seeds arrive by plain
// reduction.
TEST(MinimalStandardEngine, SeedsThatReduceToZeroStartAtOne) {
  for (std::uint32_t seed : {0U, 1U, 2147483647U, 2147483648U, 4294967294U, 4294967295U}) {
    MinimalStandardEngine engine(seed);
    EXPECT_EQ(engine.state(), 1U) << seed;
    EXPECT_EQ(engine(), 16807U) << seed;
  }
}

TEST(MinimalStandardEngine, StepMatchesWideArithmetic) {
  MinimalStandardEngine engine(123456789U);
  std::uint64_t state = 123456789U;
  for (int step = 0; step < 100000; ++step) {
    // The product can reach about 3.6e13, past 32 bits, so the reference is kept in 64.
    state = state * 16807U % 2147483647U;
    ASSERT_EQ(engine(), state) << "step " << step;
  }
}

struct SeedCase {
  std::uint32_t seed;
  int length;
  Pegs first;
  Pegs second;  // empty when not checked
};

void PrintTo(const SeedCase& c, std::ostream* out) {
  *out << "seed " << c.seed << ", length " << c.length;
}

class SeededCodes : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeededCodes, GenerateYieldsTheStream) {
  const SeedCase& c = GetParam();
  SecretCode code(c.length, c.seed);
  EXPECT_TRUE(code.pegs().empty());
  code.generate();
  EXPECT_EQ(code.pegs(), c.first);
  if (!c.second.empty()) {
    code.generate();
    EXPECT_EQ(code.pegs(), c.second);
  }
}

// Seeds 0 and 2147483647 share the stream of seed 1, and length 6 takes more of that same stream.
// The last two seeds begin with outputs on either side of the discarding limit.
INSTANTIATE_TEST_SUITE_P(
    SeedTable, SeededCodes,
    ::testing::Values(SeedCase{1, 4, {1, 1, 5, 3}, {4, 2, 1, 5}}, SeedCase{0, 4, {1, 1, 5, 3}, {}},
                      SeedCase{2147483647U, 4, {1, 1, 5, 3}, {}},
                      SeedCase{1, 6, {1, 1, 5, 3, 4, 2}, {}},
                      SeedCase{143872588U, 4, {6, 2, 3, 2}, {}},
                      SeedCase{883679235U, 4, {6, 6, 1, 5}, {}}));

TEST(SecretCode, DiscardedOutputIsTheFirstOfSeed143872588) {
  // 2147483641 is the lowest output the distribution throws away, so this seed's first peg comes
  // from its second output. 2147483640, below, is the highest one kept and gives a 6.
  MinimalStandardEngine engine(143872588U);
  EXPECT_EQ(engine(), 2147483641U);
  MinimalStandardEngine other(883679235U);
  EXPECT_EQ(other(), 2147483640U);
}

// Hands the distribution a scripted run of engine outputs.
struct ScriptedEngine {
  // Must hold as many outputs as the distribution will draw, discarded ones included: front on an
  // empty deque is undefined.
  std::deque<std::uint32_t> outputs;
  int steps = 0;
  std::uint32_t operator()() {
    ++steps;
    const std::uint32_t next = outputs.front();
    outputs.pop_front();
    return next;
  }
};

TEST(UniformIntDistribution, PegBoundaries) {
  const UniformIntDistribution pegs(1, 6);
  struct Case {
    std::uint32_t output;
    int peg;
  };
  // Each peg owns 357913940 outputs in a row, starting at 1, so 357913940 is the last for peg 1
  // and 6 * 357913940 = 2147483640 the last for peg 6.
  const Case cases[] = {{1, 1},          {357913940, 1},  {357913941, 2},  {715827880, 2},
                        {715827881, 3},  {1073741820, 3}, {1073741821, 4}, {1431655760, 4},
                        {1431655761, 5}, {1789569700, 5}, {1789569701, 6}, {2147483640, 6}};
  for (const Case& c : cases) {
    ScriptedEngine engine{{c.output}};
    EXPECT_EQ(pegs(engine), c.peg) << c.output;
    EXPECT_EQ(engine.steps, 1);
  }
}

TEST(UniformIntDistribution, DiscardedOutputsConsumeSteps) {
  const UniformIntDistribution pegs(1, 6);
  for (std::uint32_t discarded = 2147483641U; discarded <= 2147483646U; ++discarded) {
    // Two outputs past 2147483640 are skipped and the third gives the peg, hence three steps.
    ScriptedEngine engine{{discarded, 2147483646U, 357913941U}};
    EXPECT_EQ(pegs(engine), 2) << discarded;
    EXPECT_EQ(engine.steps, 3) << discarded;
  }
}

TEST(UniformIntDistribution, DefaultRangeCombinesTwoDraws) {
  const UniformIntDistribution whole;
  EXPECT_EQ(whole.lower(), 0);
  EXPECT_EQ(whole.upper(), 2147483647);
  // The high part comes from [0, 1]; 1 is the bucket of outputs past
  // 1073741822, and the low output adds x - 1.
  ScriptedEngine low{{5, 10}};
  EXPECT_EQ(whole(low), 9);
  ScriptedEngine high{{2000000000, 2}};
  // 2147483646 + (2 - 1) is exactly the upper limit, so it is kept.
  EXPECT_EQ(whole(high), 2147483647);
  // 2147483646 + (3 - 1) is past the range: rejected, and both draws repeat.
  ScriptedEngine rejected{{2000000000, 3, 1, 7}};
  EXPECT_EQ(whole(rejected), 6);
  EXPECT_EQ(rejected.steps, 4);
}

TEST(SecretCode, NextPegDrawsWithoutTouchingTheCode) {
  SecretCode code(4, 1);
  EXPECT_EQ(code.next_peg(), 1);
  EXPECT_EQ(code.next_peg(), 1);
  EXPECT_TRUE(code.pegs().empty());
  code.generate();
  // Seed 1's pegs run 1, 1, 5, 3, 4, 2; next_peg has used the first two, so the code starts at the
  // third.
  EXPECT_EQ(code.pegs(), (Pegs{5, 3, 4, 2}));
}

TEST(SecretCode, LengthZeroDrawsNothing) {
  SecretCode code(0, 1);
  code.generate();
  EXPECT_TRUE(code.pegs().empty());
  // The state is still the seed, which shows that no output was drawn.
  EXPECT_EQ(code.engine().state(), 1U);
  SecretCode negative(-3, 1);
  negative.generate();
  EXPECT_TRUE(negative.pegs().empty());
}

TEST(SecretCode, GenerateReplacesTheCode) {
  SecretCode code(5, 42);
  for (int round = 0; round < 3; ++round) {
    code.generate();
    ASSERT_EQ(code.pegs().size(), 5U);
    for (PegColor peg : code.pegs()) {
      EXPECT_GE(peg.number(), 1);
      EXPECT_LE(peg.number(), 6);
    }
  }
}

TEST(SecretCode, FixedCodeKeepsItsPegsAndDrawsPegsNext) {
  SecretCode code(Pegs{3, 1, 4});
  EXPECT_EQ(code.length(), 3);
  EXPECT_EQ(code.pegs(), (Pegs{3, 1, 4}));
  EXPECT_EQ(code.distribution().lower(), 1);
  EXPECT_EQ(code.distribution().upper(), 6);
  EXPECT_EQ(code.engine().state(), 1U);
  // From engine state 1, as a code seeded with 1 draws.
  code.generate();
  EXPECT_EQ(code.pegs(), (Pegs{1, 1, 5}));
}

TEST(SecretCode, SameSeedSameCodes) {
  SecretCode a(6, 987654321U);
  SecretCode b(6, 987654321U);
  for (int round = 0; round < 5; ++round) {
    a.generate();
    b.generate();
    EXPECT_EQ(a.pegs(), b.pegs());
  }
}

TEST(SecretCode, RandomSourceGivesValidCodes) {
  SecretCode code(6);
  EXPECT_EQ(code.distribution().lower(), 1);
  EXPECT_EQ(code.distribution().upper(), 6);
  code.generate();
  EXPECT_EQ(code.pegs().size(), 6U);
  EXPECT_GE(code.engine().state(), 1U);
}

}  // namespace
