#include "id_set.h"

#include <cstdint>
#include <set>

#include <gtest/gtest.h>

// Grown from nothing through many doublings, with IDs that crowd the same
// slots: each is new once, and found ever after.
TEST(IdSet, EveryIdIsNewOnceThroughGrowth) {
  IdSet set;
  std::set<std::uint64_t> expected;
  std::uint64_t state = 88172645463325252ULL;
  for (int i = 0; i < 40000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Every third an earlier one again; many share their low bits.
    const std::uint64_t id = i % 3 == 2 ? *expected.begin() + static_cast<std::uint64_t>(i % 50) * 4096 : (state | 1) << 12;
    EXPECT_EQ(set.insert(id), expected.insert(id).second) << "ID " << id << " at " << i;
  }
  EXPECT_EQ(set.size(), expected.size());
  for (const std::uint64_t id : expected) {
    ASSERT_TRUE(set.contains(id)) << id;
  }
  EXPECT_FALSE(set.contains(3));
}
