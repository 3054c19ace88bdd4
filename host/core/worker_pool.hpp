// A fixed number of threads taking tasks from one queue: long work (downloads, SQL for the page,
// updates, large file reads) runs there instead of on the main thread that draws the window.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/command_outcome.hpp"

namespace tolmar {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads = 1);
  // Tasks that have not started are dropped, destroyed on the calling thread; running ones are
  // waited for (whoever owns the pool makes them stop first).
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> task);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: start after the queue exists
};

// Runs `work` on `pool` and answers its outcome, or the text of what it threw, through `reply` on
// the main thread. `reply` is moved along and never copied, so it is released on the main thread
// (it may hold objects of the window toolkit): after the answer, or with the pool's dropped tasks.
void answer_from_worker(WorkerPool& pool, std::function<CommandOutcome()> work, Reply reply);

}  // namespace tolmar
