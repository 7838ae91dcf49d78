#include "count_log.h"

namespace {

constexpr double ln2 = 0.693147180559945309417232121458176568;
constexpr double sqrt_half = 0.707106781186547524400844362104849039;

}  // namespace

double log_of_count(std::uint64_t count) {
  // count = f · 2^e with f in [√½, √2), where ln f = 2 atanh(s) for
  // s = (f − 1) / (f + 1), |s| < 0.172: a series whose terms fall by s².
  int exponent = 0;
  for (std::uint64_t rest = count; rest > 1; rest >>= 1) {
    ++exponent;
  }
  double f = static_cast<double>(count);
  for (int halved = 0; halved < exponent; ++halved) {
    f *= 0.5;
  }
  if (f > 2 * sqrt_half) {
    f *= 0.5;
    ++exponent;
  }
  const double s = (f - 1) / (f + 1);
  const double s2 = s * s;
  // Twelve terms take the series below a part in 10^19 of its sum.
  double sum = 0;
  for (int k = 23; k >= 1; k -= 2) {
    sum = sum * s2 + 1.0 / k;
  }
  return exponent * ln2 + 2 * s * sum;
}
