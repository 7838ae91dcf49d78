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

void RoundAnalyses::add(const Round& round, int number) {
  ++added_;
  if (!thread_.joinable() && !no_thread_) {
    thread_ = log_files::thread_without_signals([this] { work(); });
    no_thread_ = !thread_.joinable();
  }
  if (no_thread_) {
    done_.push_back(analysed(round, number));
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace_back(round, number);
  }
  changed_.notify_all();
}

std::vector<std::string> RoundAnalyses::all() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
  return done_;
}

void RoundAnalyses::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) {
      return;
    }
    const std::pair<Round, int> next = waiting_.front();
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    std::string text = analysed(next.first, next.second);
    lock.lock();
    done_.push_back(std::move(text));
    busy_ = false;
    changed_.notify_all();
  }
}

std::string RoundAnalyses::analysed(const Round& round, int number) {
  const Settings& settings = round.settings();
  // The coach remembers the positions it has searched: kept while the
  // setting is the same.
  if (!solver_ || solver_->length() != settings.code_length || solver_->variant() != settings.variant) {
    coach_.reset();
    solver_ = std::make_unique<Solver>(settings.code_length, settings.variant);
    coach_ = std::make_unique<Coach>(*solver_);
  }
  return analyse_round(round, number, *solver_, *coach_);
}
