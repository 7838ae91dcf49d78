#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "count_log.h"
#include "rounding.h"

namespace {

// The C library's llround is the oracle: the game's own rounding must give
// what it gives, the halves and the values beside them too.
TEST(Rounding, AgreesWithTheCLibraryOnHalvesAndTheirNeighbours) {
  const long double cases[] = {0.0L, 0.5L, -0.5L, 1.5L, 2.5L, -2.5L, 99.5L, 0.49999999999999994L,
                               2.4999999999999996L, -0.49999999999999994L, 4503599627370495.5L,
                               1e15L + 0.5L, -1e15L - 0.5L, 0.4999999999999999999L, 12.345L * 100};
  for (const long double value : cases) {
    EXPECT_EQ(rounded(value), std::llround(value)) << static_cast<double>(value);
    const double as_double = static_cast<double>(value);
    EXPECT_EQ(rounded(as_double), std::llround(as_double)) << as_double;
    for (const long double beside : {std::nextafter(value, 1e30L), std::nextafter(value, -1e30L)}) {
      EXPECT_EQ(rounded(beside), std::llround(beside)) << static_cast<double>(beside);
    }
  }
}

TEST(Rounding, AgreesWithTheCLibraryOnHundredthsOfRandomFigures) {
  std::mt19937_64 engine(7);
  std::uniform_real_distribution<double> figure(-40.0, 40.0);
  for (int drawn = 0; drawn < 200000; ++drawn) {
    const double value = figure(engine) * 100;
    ASSERT_EQ(rounded(value), std::llround(value)) << value;
  }
}

// Against the C library's logarithm, every count a setting can have and
// some far beyond: within a unit in the last place.
TEST(CountLog, WithinAUnitInTheLastPlaceOfTheCLibrarys) {
  const auto check = [](std::uint64_t count) {
    const double expected = std::log(static_cast<double>(count));
    const double unit = std::nextafter(expected, std::numeric_limits<double>::infinity()) - expected;
    EXPECT_LE(std::fabs(log_of_count(count) - expected), unit) << count;
  };
  EXPECT_EQ(log_of_count(1), 0.0);
  for (std::uint64_t count = 2; count <= 531441; ++count) {
    check(count);
    if (::testing::Test::HasFailure()) {
      return;
    }
  }
  for (const std::uint64_t count : {1ULL << 32, (1ULL << 32) + 1, 3037000499ULL, 1ULL << 53, ~0ULL}) {
    check(count);
  }
}

}  // namespace
