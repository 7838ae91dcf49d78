/*
 * Splits each wave of work by index among the caller, as taker 0, and threads that sleep between
 * waves. run_job publishes the job and a new generation under the mutex, does its own share, then
 * waits until the last thread has counted itself out. The job's pointers therefore stay valid
 * while in use, and one wave ends before the next from that caller begins.
 */
#include "wave_threads.h"

#include "log_files.h"

WaveThreads::WaveThreads(std::size_t wanted) {
  for (std::size_t taker = 1; taker < wanted; ++taker) {
    std::thread thread = log_files::thread_without_signals([this, taker] { serve(taker); });
    // Stops at the first failure, which keeps taker numbers without gaps; share relies on that to
    // cover each index.
    if (!thread.joinable()) {
      break;
    }
    threads_.push_back(std::move(thread));
  }
}

WaveThreads::~WaveThreads() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) {
    thread.join();
  }
}

void WaveThreads::share(const Job& job, std::size_t taker) const {
  // With three takers and 8 indexes, taker 1 does 1, 4 and 7.
  for (std::size_t index = taker; index < job.count; index += size()) {
    job.call(job.work, index);
  }
}

void WaveThreads::run_job(const Job& job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    job_ = job;
    running_ = threads_.size();
    ++generation_;
  }
  wake_.notify_all();
  share(job, 0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
}

void WaveThreads::serve(std::size_t taker) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (std::size_t seen = 0;;) {
    // Comparing generations catches a wave published before this thread began to wait.
    wake_.wait(lock, [this, seen] { return stopping_ || generation_ != seen; });
    if (stopping_) {
      return;
    }
    seen = generation_;
    const Job job = job_;
    lock.unlock();
    share(job, taker);
    lock.lock();
    if (--running_ == 0) {
      done_.notify_one();
    }
  }
}
