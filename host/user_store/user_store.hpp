// The user's own data (places, history, settings, marks) in <data dir>/user/user-store.sqlite:
// one connection, every operation one transaction, answers as the page reads them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "core/command_outcome.hpp"
#include "core/sqlite_handles.hpp"

namespace tolmar::user_store {

using Clock = std::function<std::chrono::system_clock::time_point()>;

class UserStore {
 public:
  // Opens the store in `dir` (a broken one moved aside, with a notice kept for the page), then
  // takes the day's copy under `dir`/backups; a failed copy is logged and the store still opens.
  UserStore(const std::filesystem::path& dir, Clock clock, std::ostream& log);

  // Runs operation `op` ("reading_set") with the page's arguments; throws std::invalid_argument
  // with a text naming the argument on a refusal.
  Json call(const std::string& op, const nlohmann::json& args = nlohmann::json::object());

  sqlite3* db() const { return db_.get(); }

 private:
  SqliteDb db_;
  Clock clock_;
};

}  // namespace tolmar::user_store
