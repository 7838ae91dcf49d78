#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "analysis.h"
#include "coach.h"
#include "packed_round.h"
#include "round.h"
#include "solver.h"

// Each finished round's analysis, worked out on a thread of its own as the
// round ends, so that neither the screen nor the line mode waits on the
// coach's search; at once where no thread can be had. Kept as figures, a
// few bytes a turn, for a session may play rounds by the hundred thousand.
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
  void work();
  void keep(const RoundFigures& figures);
  RoundFigures analysed(const Round& round);

  // A round's figures but its turns', which lie in turns_ from first on.
  struct Kept {
    std::uint32_t first = 0;
    std::uint8_t count = 0;
    std::uint8_t par = 0;
    bool perfect_known = false;
    std::int32_t perfect_hundredths = 0;
  };

  std::size_t added_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<PackedRound> waiting_;
  std::deque<Kept> kept_;
  std::deque<TurnFigures> turns_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
  bool no_thread_ = false;
  // The thread's own, or the caller's where there is none.
  std::unique_ptr<Solver> solver_;
  std::unique_ptr<Coach> coach_;
};
