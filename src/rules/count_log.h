#pragma once

#include <cstdint>

// The natural logarithm of a count of one or more, within a unit in the
// last place of the C library's: the coach's estimate needs no more,
// and the game then need not load the maths library at start.
double log_of_count(std::uint64_t count);
