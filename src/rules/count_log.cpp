#include "count_log.h"

#include <cstring>
#include <limits>

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "a double's exponent is read from its bits");

constexpr double ln2 = 0.693147180559945309417232121458176568;
constexpr double sqrt2 = 1.41421356237309504880168872420969808;
constexpr int exponent_bias = 1023;
constexpr int fraction_bits = 52;

}  // namespace

double log_of_count(std::uint64_t count) {
  // count = f · 2^e with f in [1, 2), read from the double's bits, then in
  // [√½, √2), where ln f = 2 atanh(s) for s = (f − 1) / (f + 1), |s| <
  // 0.172: a series whose terms fall by s².
  const double whole = static_cast<double>(count);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &whole, sizeof bits);
  int exponent = static_cast<int>(bits >> fraction_bits) - exponent_bias;
  bits = (bits & ((std::uint64_t{1} << fraction_bits) - 1)) | (std::uint64_t{exponent_bias} << fraction_bits);
  double f = 0;
  std::memcpy(&f, &bits, sizeof f);
  if (f > sqrt2) {
    f *= 0.5;
    ++exponent;
  }
  const double s = (f - 1) / (f + 1);
  const double s2 = s * s;
  const double s4 = s2 * s2;
  // Twelve terms, 1 / (2j + 1) times s2^j, take the series below a part in
  // 10^19 of its sum; the even and the odd j in two chains at once.
  double even = 0;
  double odd = 0;
  for (int j = 10; j >= 0; j -= 2) {
    even = even * s4 + 1.0 / (2 * j + 1);
    odd = odd * s4 + 1.0 / (2 * j + 3);
  }
  return exponent * ln2 + 2 * s * (even + s2 * odd);
}
