#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "coach.h"
#include "round.h"
#include "solver.h"

// Each finished round's analysis, worked out on a thread of its own as the
// round ends, so that neither the screen nor the line mode waits on the
// coach's search; at once where no thread can be had.
class RoundAnalyses {
 public:
  RoundAnalyses() = default;
  RoundAnalyses(const RoundAnalyses&) = delete;
  RoundAnalyses& operator=(const RoundAnalyses&) = delete;
  // What is still waiting is given up.
  ~RoundAnalyses();

  // The round numbered so in the session.
  void add(const Round& round, int number);
  std::size_t added() const { return added_; }
  // Every analysis added, in order, once all are worked out.
  std::vector<std::string> all();

 private:
  void work();
  std::string analysed(const Round& round, int number);

  std::size_t added_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<Round, int>> waiting_;
  std::vector<std::string> done_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
  bool no_thread_ = false;
  // The thread's own, or the caller's where there is none.
  std::unique_ptr<Solver> solver_;
  std::unique_ptr<Coach> coach_;
};
