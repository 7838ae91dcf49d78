#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept for the whole of a long piece of work done in waves, each
// taking its share of every wave. A thread made anew for each wave starts
// on its maker's processor and shares it until the scheduler moves it,
// which may take longer than the wave; one kept is woken where it last ran.
class WaveThreads {
 public:
  // So many in all, the caller's thread among them; fewer where no more
  // threads can be made.
  explicit WaveThreads(std::size_t wanted);
  ~WaveThreads();
  WaveThreads(const WaveThreads&) = delete;
  WaveThreads& operator=(const WaveThreads&) = delete;

  std::size_t size() const { return threads_.size() + 1; }

  // Runs work(0) to work(n - 1), each once, and returns when all are done.
  template <typename Work>
  void run(std::size_t n, const Work& work) {
    run_job(Job{n, &work, [](const void* what, std::size_t index) { (*static_cast<const Work*>(what))(index); }});
  }

 private:
  struct Job {
    std::size_t count = 0;
    const void* work = nullptr;
    void (*call)(const void*, std::size_t) = nullptr;
  };
  void run_job(const Job& job);
  // Thread number taker's share of the job: every size()-th index from it.
  void share(const Job& job, std::size_t taker) const;
  void serve(std::size_t taker);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Job job_;
  std::size_t generation_ = 0;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
