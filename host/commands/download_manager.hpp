// The registry of running downloads: id → cancellation flag, behind one lock.
#pragma once

#include <atomic>
#include <chrono>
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

// A download that receives nothing for this long (or cannot connect within it) fails: a cut
// connection or a silent server must never leave a download "Downloading" for ever. Long enough
// for a slow mobile link that pauses, short enough that a person still waits for the answer.
inline constexpr std::chrono::seconds kDownloadStallLimit{20};

class DownloadManager {
 public:
  explicit DownloadManager(std::ostream& out = std::cout,
                           std::chrono::seconds stall_limit = kDownloadStallLimit)
      : out_(out), stall_limit_(stall_limit) {}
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

  std::chrono::seconds stall_limit() const { return stall_limit_; }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, CancelFlag> entries_;
  std::atomic<bool> stopping_{false};
  std::ostream& out_;
  const std::chrono::seconds stall_limit_;
};

}  // namespace tolmar
