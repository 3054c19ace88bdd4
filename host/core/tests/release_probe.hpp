// Records the thread on which each live copy of it is destroyed (a moved-from copy records
// nothing). Captured in a reply, it shows where the reply's objects are released.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tolmar::testing {

class ReleaseProbe {
 public:
  struct Log {
    std::mutex mutex;
    std::vector<std::thread::id> threads;

    std::vector<std::thread::id> released() {
      const std::lock_guard lock(mutex);
      return threads;
    }
  };
  explicit ReleaseProbe(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  ReleaseProbe(const ReleaseProbe& other) = default;
  ReleaseProbe(ReleaseProbe&& other) noexcept : log_(std::move(other.log_)) {}
  ReleaseProbe& operator=(const ReleaseProbe&) = delete;
  ~ReleaseProbe() {
    if (!log_) return;
    const std::lock_guard lock(log_->mutex);
    log_->threads.push_back(std::this_thread::get_id());
  }

 private:
  std::shared_ptr<Log> log_;
};

}  // namespace tolmar::testing
