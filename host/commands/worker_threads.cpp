/*
 * Each thread holds a reference to its own list node and sets finished there under mutex_;
 * join_finished picks its threads by that flag.
 */
#include "commands/worker_threads.hpp"

#include <vector>

namespace tolmar {

WorkerThreads::~WorkerThreads() {
  std::list<Worker> all;
  {
    const std::lock_guard lock(mutex_);
    all.swap(workers_);
  }
  // Joined outside the lock: a finishing worker takes it to mark itself done.
  for (auto& worker : all) worker.thread.join();
}

void WorkerThreads::start(std::function<void()> task) {
  join_finished();
  const std::lock_guard lock(mutex_);
  auto& worker = workers_.emplace_back();
  try {
    // The lock is still held here, so even a very short task cannot set finished before
    // worker.thread is assigned.
    worker.thread = std::thread([this, &worker, task = std::move(task)] {
      task();
      const std::lock_guard done(mutex_);
      worker.finished = true;
    });
  } catch (...) {
    workers_.pop_back();
    throw;
  }
}

void WorkerThreads::join_finished() {
  std::list<Worker> finished;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      auto next = std::next(it);
      // splice relinks the node without moving it in memory; next was taken first because the node
      // leaves this list.
      if (it->finished) finished.splice(finished.end(), workers_, it);
      it = next;
    }
  }
  for (auto& worker : finished) worker.thread.join();
}

}  // namespace tolmar
