/*
 * Keeps the map through which one thread can stop a download running on another. The mutex guards
 * the map only: each flag is atomic and shared, so a transfer polls it without the lock and may
 * still hold it after its entry is gone.
 */
#include "commands/download_manager.hpp"

namespace tolmar {

CancelFlag DownloadManager::enter(const std::string& id) {
  auto flag = std::make_shared<std::atomic<bool>>(false);
  const std::lock_guard lock(mutex_);
  entries_[id] = flag;
  return flag;
}

bool DownloadManager::cancel(const std::string& id) {
  out_ << "Trying to cancel: " << id << '\n';
  // Stays null when the id is not registered, which gives the false answer below.
  CancelFlag flag;
  {
    const std::lock_guard lock(mutex_);
    out_ << "Current tasks: [";
    const char* separator = "";
    for (const auto& [key, value] : entries_) {
      out_ << separator << '"' << key << '"';
      separator = ", ";
    }
    out_ << "]\n" << std::flush;
    // Look-up and removal under the same lock, so a download cannot end in between.
    if (const auto it = entries_.find(id); it != entries_.end()) {
      flag = std::move(it->second);
      entries_.erase(it);
    }
  }
  if (!flag) return false;
  flag->store(true);
  return true;
}

void DownloadManager::leave(const std::string& id, const CancelFlag& flag) {
  {
    const std::lock_guard lock(mutex_);
    // Compares the pointers, not their values: if a second download enters "a" while the first
    // runs, the first one's `leave` finds the other flag and erases nothing.
    if (const auto it = entries_.find(id); it != entries_.end() && it->second == flag) {
      entries_.erase(it);
    }
  }
  flag->store(true);
}

std::vector<std::string> DownloadManager::ids() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out.push_back(entry.first);
  return out;
}

}  // namespace tolmar
