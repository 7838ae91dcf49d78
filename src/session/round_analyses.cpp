/*
 * Analyses finished rounds on worker threads and keeps the figures in the order the rounds were
 * added. add() numbers a round and queues it, work() analyses it without holding the lock, and
 * finished() stores the result or holds it back until its turn comes. The queue, the results and
 * the stop flag are shared under one mutex, with one condition variable for idle workers and for
 * wait().
 */
#include "round_analyses.h"

#include <algorithm>

#include "analysis.h"
#include "log_files.h"

RoundAnalyses::~RoundAnalyses() {
  {
    // Set under the lock, or a worker about to sleep could miss the wake-up and join() would never
    // return. A search already running is finished first.
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) {
    thread.join();
  }
}

void RoundAnalyses::add(const Round& round) {
  const std::size_t index = added_++;
  if (!threads_tried_) {
    threads_tried_ = true;
    const std::size_t processors = log_files::processors_allowed();
    // One processor gives 0, raised to 1 thread; eight give 7, cut to 4.
    const std::size_t wanted = std::clamp<std::size_t>(processors - 1, 1, most_threads);
    for (std::size_t made = 0; made < wanted; ++made) {
      std::thread thread = log_files::thread_without_signals([this] { work(); });
      if (!thread.joinable()) {
        break;
      }
      threads_.push_back(std::move(thread));
    }
  }
  if (threads_.empty()) {
    // No lock is needed here: without workers, nothing else touches the results.
    finished(index, own_.analysed(round, searched_));
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace_back(index, PackedRound(round));
  }
  changed_.notify_one();
}

void RoundAnalyses::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return kept_.size() == added_; });
}

RoundFigures RoundAnalyses::figures(std::size_t index) {
  const std::lock_guard<std::mutex> lock(mutex_);
  RoundFigures figures;
  if (index >= kept_.size()) {
    return figures;
  }
  const Kept& kept = kept_[index];
  figures.par = kept.par;
  if (kept.perfect_known) {
    figures.perfect_hundredths = kept.perfect_hundredths;
  }
  figures.turns.assign(turns_.begin() + kept.first, turns_.begin() + kept.first + kept.count);
  return figures;
}

void RoundAnalyses::finished(std::size_t index, RoundFigures figures) {
  // If round 2 ends before round 1, it waits in ahead_; once round 1 is kept, the loop below keeps
  // round 2 as well. Workers call this with the mutex held.
  if (index != kept_.size()) {
    ahead_.emplace(index, std::move(figures));
    return;
  }
  keep(figures);
  for (auto next = ahead_.begin(); next != ahead_.end() && next->first == kept_.size(); next = ahead_.erase(next)) {
    keep(next->second);
  }
}

void RoundAnalyses::keep(const RoundFigures& figures) {
  Kept kept;
  // Read before the turns are appended, as it is the index at which they will begin.
  kept.first = static_cast<std::uint32_t>(turns_.size());
  kept.count = static_cast<std::uint8_t>(figures.turns.size());
  kept.par = static_cast<std::uint8_t>(figures.par);
  kept.perfect_known = figures.perfect_hundredths.has_value();
  kept.perfect_hundredths = static_cast<std::int32_t>(figures.perfect_hundredths.value_or(0));
  kept_.push_back(kept);
  turns_.insert(turns_.end(), figures.turns.begin(), figures.turns.end());
}

void RoundAnalyses::work() {
  Analyst analyst;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) {
      return;
    }
    // Copied out, since pop_front() destroys the queued entry and the analysis runs after the lock
    // is released.
    const std::pair<std::size_t, PackedRound> next = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    RoundFigures figures = analyst.analysed(next.second.unpacked(), searched_);
    lock.lock();
    finished(next.first, std::move(figures));
    changed_.notify_all();
  }
}

RoundFigures RoundAnalyses::Analyst::analysed(const Round& round, const std::shared_ptr<SearchedFigures>& searched) {
  const Settings& settings = round.settings();
  if (!solver || solver->length() != settings.code_length || solver->variant() != settings.variant) {
    // The coach was built on the old solver, so it goes before that solver is replaced.
    coach.reset();
    solver = std::make_unique<Solver>(settings.code_length, settings.variant);
    coach = std::make_unique<Coach>(*solver, searched);
  }
  return analysis_figures(round, *solver, *coach);
}
