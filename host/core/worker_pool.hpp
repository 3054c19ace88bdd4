// A fixed number of threads taking tasks from one queue: long work (downloads, SQL for the page,
// updates, large file reads) runs there instead of on the main thread that draws the window.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/command_outcome.hpp"

namespace tolmar {

// What a pool does at its close with the tasks that have not started: by default they are
// dropped; a pool that must not lose what it was handed (the user's own writes) carries them out
// first, for as long as `within` allows, and drops only what is still waiting after that.
struct FinishAtClose {
  std::chrono::milliseconds within;
  const char* what;  // names the pool in the log when some are dropped all the same
};

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads = 1);
  WorkerPool(std::size_t threads, FinishAtClose finish);
  // Tasks that have not started (those left when the time to finish them is over) are dropped,
  // destroyed on the calling thread; running ones are waited for (whoever owns the pool makes
  // them stop first).
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> task);

 private:
  void start(std::size_t threads);
  void run();

  std::optional<FinishAtClose> finish_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable taken_;  // the queue ran empty while the pool closes
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: start after the queue exists
};

// Runs `work` on `pool` and answers its outcome, or the text of what it threw, through `reply` on
// the main thread. `reply` is moved along and never copied, so it is released on the main thread
// (it may hold objects of the window toolkit): after the answer, or with the pool's dropped tasks.
void answer_from_worker(WorkerPool& pool, std::function<CommandOutcome()> work, Reply reply);

}  // namespace tolmar
