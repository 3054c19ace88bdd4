// Threads for work that must stay off the main thread; each runs one task and ends. Finished
// threads are joined as new ones start, and every one is joined on destruction.
#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace tolmar {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads();

  void start(std::function<void()> task);

 private:
  struct Worker {
    std::thread thread;
    bool finished = false;
  };
  void join_finished();

  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace tolmar
