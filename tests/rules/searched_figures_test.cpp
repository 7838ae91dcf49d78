#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analysis.h"
#include "coach.h"
#include "searched_figures.h"

namespace {

// Never searched, given up, found; the first figure under a number stays.
TEST(SearchedFigures, KeepsWhatWasFoundAndWhatWasGivenUp) {
  SearchedFigures figures;
  EXPECT_FALSE(figures.find(7).has_value());
  figures.add(7, std::nullopt);
  ASSERT_TRUE(figures.find(7).has_value());
  EXPECT_FALSE(figures.find(7)->has_value());
  figures.add(9, GuessCost::exactly(0.25));
  figures.add(9, GuessCost::no_less_than(1.0));
  const std::optional<std::optional<GuessCost>> found = figures.find(9);
  ASSERT_TRUE(found.has_value() && found->has_value());
  EXPECT_EQ((*found)->turns, 0.25);
  EXPECT_TRUE((*found)->exact);
  EXPECT_FALSE((*found)->at_least);
  EXPECT_FALSE(figures.find(8).has_value());
  EXPECT_EQ(figures.size(), 2U);
}

// Threads that add and look up at once lose nothing and see no figure
// half made.
TEST(SearchedFigures, ThreadsAddingAtOnceLoseNothing) {
  SearchedFigures figures;
  constexpr int threads = 4;
  // All of them within what the figures keep.
  constexpr std::uint64_t each = SearchedFigures::most_kept / threads;
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&figures, t] {
      for (std::uint64_t i = 0; i < each; ++i) {
        const std::uint64_t key = i * threads + static_cast<std::uint64_t>(t);
        figures.add(key, GuessCost::exactly(static_cast<double>(key)));
        const std::optional<std::optional<GuessCost>> before = figures.find(i * threads + (t + 1) % threads);
        if (before && (!before->has_value() || (*before)->turns != static_cast<double>(i * threads + (t + 1) % threads))) {
          ADD_FAILURE() << "a figure half made under " << key;
        }
      }
    });
  }
  for (std::thread& thread : running) {
    thread.join();
  }
  ASSERT_EQ(figures.size(), threads * each);
  for (std::uint64_t key = 0; key < threads * each; ++key) {
    const std::optional<std::optional<GuessCost>> found = figures.find(key);
    ASSERT_TRUE(found && found->has_value()) << key;
    ASSERT_EQ((*found)->turns, static_cast<double>(key));
  }
}

// However many are added, no more than a bound are held, and the newest is
// found: a long session's memory stays flat.
TEST(SearchedFigures, HoldNoMoreThanTheirBound) {
  SearchedFigures figures;
  for (std::uint64_t key = 0; key < 5 * SearchedFigures::most_kept; ++key) {
    figures.add(key, GuessCost::exactly(static_cast<double>(key)));
    ASSERT_LE(figures.size(), SearchedFigures::most_kept);
    const std::optional<std::optional<GuessCost>> found = figures.find(key);
    ASSERT_TRUE(found && found->has_value());
    ASSERT_EQ((*found)->turns, static_cast<double>(key));
  }
  EXPECT_GT(figures.size(), 0U);
}

// What one coach searched goes to the figures it shares; another coach
// sharing them judges the round the same and searches nothing more.
TEST(SearchedFigures, CoachesSharingThemSearchOnce) {
  const Solver solver(4);
  // Some tens of codes after the first guess: searched and remembered, not
  // searched whole.
  Round round(Settings{4, 10, false}, {1, 2, 4, 5});
  round.play({1, 2, 3, 4});
  round.play({1, 5, 4, 6});
  round.play({1, 2, 4, 5});
  ASSERT_GT(solver.consistent({clues_of(round).front()}).size(), 8U);
  const auto shared = std::make_shared<SearchedFigures>();
  Coach first(solver, shared);
  const std::vector<GuessCost> costs = first.costs(round);
  const std::size_t searched = shared->size();
  EXPECT_GT(searched, 0U);
  Coach second(solver, shared);
  const std::vector<GuessCost> again = second.costs(round);
  EXPECT_EQ(shared->size(), searched);
  Coach alone(solver);
  const std::vector<GuessCost> apart = alone.costs(round);
  ASSERT_EQ(again.size(), costs.size());
  ASSERT_EQ(apart.size(), costs.size());
  for (std::size_t turn = 0; turn < costs.size(); ++turn) {
    for (const std::vector<GuessCost>* other : {&again, &apart}) {
      EXPECT_EQ((*other)[turn].turns, costs[turn].turns) << turn;
      EXPECT_EQ((*other)[turn].exact, costs[turn].exact) << turn;
      EXPECT_EQ((*other)[turn].at_least, costs[turn].at_least) << turn;
    }
  }
  EXPECT_TRUE(costs[1].exact);
}

}  // namespace
