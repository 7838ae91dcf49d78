#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "analysis.h"
#include "coach.h"
#include "packed_round.h"
#include "round.h"
#include "searched_figures.h"
#include "solver.h"

// Each finished round's analysis, worked out on threads of their own as
// the round ends, so that neither the screen nor the line mode waits on the
// coach's search; at once where no thread can be had. Kept as figures, a
// few dozen bytes a turn, for a session may play rounds by the hundred thousand.
class RoundAnalyses {
 public:
  RoundAnalyses() = default;
  RoundAnalyses(const RoundAnalyses&) = delete;
  RoundAnalyses& operator=(const RoundAnalyses&) = delete;
  // What is still waiting is given up.
  ~RoundAnalyses();

  void add(const Round& round);
  std::size_t added() const { return added_; }
  // Returns once every round added is worked out.
  void wait();
  // The figures of the round added so; after wait().
  RoundFigures figures(std::size_t index);

 private:
  // A thread's own solver and coach: kept while the setting is the same.
  // What any coach searched, every thread's finds.
  struct Analyst {
    RoundFigures analysed(const Round& round, const std::shared_ptr<SearchedFigures>& searched);
    std::unique_ptr<Solver> solver;
    std::unique_ptr<Coach> coach;
  };
  void work();
  // Kept in the order the rounds were added, whatever order they end in.
  void finished(std::size_t index, RoundFigures figures);
  void keep(const RoundFigures& figures);

  // A round's figures but its turns', which lie in turns_ from first on.
  struct Kept {
    std::uint32_t first = 0;
    std::uint8_t count = 0;
    std::uint8_t par = 0;
    bool perfect_known = false;
    std::int32_t perfect_hundredths = 0;
  };

  // A thread for each processor but the one that draws, up to a few: a
  // player who answers at once still finds the analysis ready.
  static constexpr std::size_t most_threads = 4;

  std::size_t added_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<std::size_t, PackedRound>> waiting_;
  std::map<std::size_t, RoundFigures> ahead_;  // ended before an earlier round
  std::deque<Kept> kept_;
  std::deque<TurnFigures> turns_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  bool threads_tried_ = false;
  Analyst own_;  // the caller's, where no thread can be had
  // Only the setting the search is exact for keeps figures in it.
  const std::shared_ptr<SearchedFigures> searched_ = std::make_shared<SearchedFigures>();
};
