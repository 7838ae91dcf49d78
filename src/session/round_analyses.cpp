#include "round_analyses.h"

#include "analysis.h"
#include "log_files.h"

RoundAnalyses::~RoundAnalyses() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void RoundAnalyses::add(const Round& round) {
  ++added_;
  if (!thread_.joinable() && !no_thread_) {
    thread_ = log_files::thread_without_signals([this] { work(); });
    no_thread_ = !thread_.joinable();
  }
  if (no_thread_) {
    keep(analysed(round));
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace_back(round);
  }
  changed_.notify_all();
}

void RoundAnalyses::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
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

void RoundAnalyses::keep(const RoundFigures& figures) {
  Kept kept;
  kept.first = static_cast<std::uint32_t>(turns_.size());
  kept.count = static_cast<std::uint8_t>(figures.turns.size());
  kept.par = static_cast<std::uint8_t>(figures.par);
  kept.perfect_known = figures.perfect_hundredths.has_value();
  kept.perfect_hundredths = static_cast<std::int32_t>(figures.perfect_hundredths.value_or(0));
  kept_.push_back(kept);
  turns_.insert(turns_.end(), figures.turns.begin(), figures.turns.end());
}

void RoundAnalyses::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) {
      return;
    }
    const PackedRound next = waiting_.front();
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    const RoundFigures figures = analysed(next.unpacked());
    lock.lock();
    keep(figures);
    busy_ = false;
    changed_.notify_all();
  }
}

RoundFigures RoundAnalyses::analysed(const Round& round) {
  const Settings& settings = round.settings();
  // The coach remembers the positions it has searched: kept while the
  // setting is the same.
  if (!solver_ || solver_->length() != settings.code_length || solver_->variant() != settings.variant) {
    coach_.reset();
    solver_ = std::make_unique<Solver>(settings.code_length, settings.variant);
    coach_ = std::make_unique<Coach>(*solver_);
  }
  return analysis_figures(round, *solver_, *coach_);
}
