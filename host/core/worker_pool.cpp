/*
 * Runs queued tasks on threads that share one deque, one mutex and a stopping flag. post() appends
 * a task and wakes one thread; each thread loops in run(), taking from the front and calling the
 * task outside the lock. The destructor sets the flag, may wait for the queue to drain, then
 * joins. answer_from_worker() wraps a job so that its outcome or exception text goes back through
 * post_to_main().
 */
#include "core/worker_pool.hpp"

#include <exception>
#include <iostream>

#include "core/main_thread.hpp"

namespace tolmar {

WorkerPool::WorkerPool(std::size_t threads) { start(threads); }

WorkerPool::WorkerPool(std::size_t threads, FinishAtClose finish) : finish_(finish) {
  start(threads);
}

void WorkerPool::start(std::size_t threads) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  std::deque<std::function<void()>> dropped;
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    if (finish_) {
      wake_.notify_all();
      // The wait releases the mutex, so workers can keep taking tasks. It ends when the queue is
      // empty, not when the last task is done; join() covers that.
      taken_.wait_for(lock, finish_->within, [this] { return tasks_.empty(); });
    }
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  if (finish_ && !dropped.empty())
    std::cout << "⚠️ " << finish_->what << ": " << dropped.size()
              << " task(s) not started in time at the close, dropped" << std::endl;
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // Without finish_, stopping leaves queued tasks where they are; with it, threads go on until
      // the queue is empty.
      if (tasks_.empty() || (stopping_ && !finish_)) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      if (stopping_ && tasks_.empty()) taken_.notify_all();
    }
    task();
  }
}

void answer_from_worker(WorkerPool& pool, std::function<CommandOutcome()> work, Reply reply) {
  pool.post([work = std::move(work), reply = std::move(reply)]() mutable {
    CommandOutcome outcome;
    try {
      outcome = work();
    } catch (const std::exception& e) {
      outcome = CommandError{e.what()};
    } catch (...) {
      outcome = CommandError{"unknown error"};
    }
    post_to_main([reply = std::move(reply), outcome = std::move(outcome)]() mutable {
      reply(std::move(outcome));
    });
  });
}

}  // namespace tolmar
