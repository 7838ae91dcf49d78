#include "wave_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Each index of every wave is run exactly once, however the wave's size
// compares with the threads', and every run is over when run returns.
TEST(WaveThreads, EveryIndexOfEveryWaveRunsOnceBeforeTheWaveEnds) {
  for (const std::size_t wanted : {1u, 2u, 3u, 8u}) {
    WaveThreads threads(wanted);
    ASSERT_GE(threads.size(), 1u);
    ASSERT_LE(threads.size(), wanted);
    for (const std::size_t n : {0u, 1u, 2u, 7u, 64u, 1u, 100u}) {
      std::vector<std::atomic<int>> runs(n);
      threads.run(n, [&runs](std::size_t index) {
        // Slow enough that a wave's end not waited for would show.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        runs[index].fetch_add(1);
      });
      for (std::size_t index = 0; index < n; ++index) {
        EXPECT_EQ(runs[index].load(), 1) << "wanted " << wanted << ", wave of " << n << ", index " << index;
      }
    }
  }
}

// The threads kept do share the work: a wave of many slow pieces runs on
// more than the caller's thread, and on as many as were made at most.
TEST(WaveThreads, AWaveIsSharedAmongTheThreads) {
  WaveThreads threads(4);
  ASSERT_EQ(threads.size(), 4u);
  for (int wave = 0; wave < 3; ++wave) {
    std::mutex mutex;
    std::set<std::thread::id> ran_on;
    threads.run(16, [&](std::size_t) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const std::lock_guard<std::mutex> lock(mutex);
      ran_on.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(ran_on.size(), 4u) << "wave " << wave;
  }
}

// Threads that were never given a wave still end with the pool.
TEST(WaveThreads, EndsWithNoWaveRun) {
  const WaveThreads threads(6);
  EXPECT_EQ(threads.size(), 6u);
}

}  // namespace
