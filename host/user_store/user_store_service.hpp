// The user store behind the bridge: opened once, at start, on a worker of its own, and every
// operation run there in order, so the window's thread never waits on the file. When the store
// cannot be opened (no home folder, a busy or unreadable file), each call fails with the reason.
// At the close, what the page asked before it is still carried out: its last places and marks
// are written before the program ends.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/command_outcome.hpp"
#include "core/worker_pool.hpp"
#include "user_store/store_file.hpp"
#include "user_store/user_store.hpp"

namespace tolmar::user_store {

class UserStoreService {
 public:
  // `dir` is <data dir>/user, or nothing when no data folder is known.
  explicit UserStoreService(std::optional<std::filesystem::path> dir,
                            Clock clock = std::chrono::system_clock::now);
  ~UserStoreService();
  UserStoreService(const UserStoreService&) = delete;
  UserStoreService& operator=(const UserStoreService&) = delete;

  // `reply` runs on the main thread.
  void call_async(std::string op, nlohmann::json args, Reply reply);

 private:
  // Touched only on the worker.
  std::unique_ptr<UserStore> store_;
  std::string unavailable_;
  // Last: joined before the store goes. The time to finish the queue at the close is one wait on
  // a busy file; a store held that long by another writer is not waited for once more per call.
  WorkerPool worker_{1, FinishAtClose{kBusyTimeout, "the user store"}};
};

}  // namespace tolmar::user_store
