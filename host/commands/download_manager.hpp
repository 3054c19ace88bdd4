// The registry of running downloads: id → cancellation flag, behind one lock.
#pragma once

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace tolmar {

// Shared between the registry and the download it belongs to; it is only ever set.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

class DownloadManager {
 public:
  explicit DownloadManager(std::ostream& out = std::cout) : out_(out) {}
  DownloadManager(const DownloadManager&) = delete;
  DownloadManager& operator=(const DownloadManager&) = delete;

  // Registers `id` with a fresh flag. An entry already under `id` is replaced, its flag untouched.
  CancelFlag enter(const std::string& id);

  // Writes "Trying to cancel: ID" and "Current tasks: [...]", then unregisters `id` and sets its
  // flag. True when `id` was registered.
  bool cancel(const std::string& id);

  // A download that has ended unregisters itself, but only if the entry is still its own: a later
  // download under the same id keeps running and stays cancellable.
  void leave(const std::string& id, const CancelFlag& flag);

  std::vector<std::string> ids() const;

  // For shutdown: every running download stops, registered or not.
  void stop_all() { stopping_ = true; }
  bool stopping() const { return stopping_; }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, CancelFlag> entries_;
  std::atomic<bool> stopping_{false};
  std::ostream& out_;
};

}  // namespace tolmar
