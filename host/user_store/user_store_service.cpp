/*
 * Runs the store on a single worker thread. The constructor queues the opening first, so each
 * later call finds either an open store or the reason there is none.
 */
#include "user_store/user_store_service.hpp"

#include <iostream>
#include <stdexcept>

namespace tolmar::user_store {

UserStoreService::UserStoreService(std::optional<std::filesystem::path> dir, Clock clock) {
  worker_.post([this, dir = std::move(dir), clock = std::move(clock)] {
    if (!dir) {
      unavailable_ = "no data folder is known (HOME is not set)";
      return;
    }
    try {
      store_ = std::make_unique<UserStore>(*dir, clock, std::cerr);
    } catch (const std::exception& e) {
      // Kept for later calls, which throw it as their own error; call_async's caller gets it
      // through reply.
      unavailable_ = e.what();
      std::cerr << "user store: not opened: " << unavailable_ << std::endl;
    }
  });
}

UserStoreService::~UserStoreService() = default;

void UserStoreService::call_async(std::string op, nlohmann::json args, Reply reply) {
  answer_from_worker(
      worker_,
      [this, op = std::move(op), args = std::move(args)]() -> CommandOutcome {
        if (!store_) throw std::runtime_error("the user store is not open: " + unavailable_);
        return store_->call(op, args);
      },
      std::move(reply));
}

}  // namespace tolmar::user_store
