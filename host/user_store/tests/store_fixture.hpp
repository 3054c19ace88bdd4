// A user store in a temporary folder with a clock the test sets, and short ways to call it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "services/tests/temp_dir.hpp"
#include "user_store/store_file.hpp"
#include "user_store/user_store.hpp"

namespace tolmar::user_store::testing {

using nlohmann::json;
using tolmar::testing::TempDir;
namespace fs = std::filesystem;

// 2027-01-03 12:00:00 UTC.
inline constexpr long long kNoon = 1798977600000;

class StoreTest : public ::testing::Test {
 protected:
  TempDir tmp;
  fs::path dir = tmp / "user";
  fs::path file = dir / kStoreFile;
  long long now_ms = kNoon;
  std::ostringstream log;
  std::unique_ptr<UserStore> store;

  std::chrono::system_clock::time_point now() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(now_ms));
  }
  // A new run of the program on the same folder.
  void open() {
    store.reset();
    store = std::make_unique<UserStore>(
        dir, [this] { return now(); }, log);
  }
  Json call(const std::string& op, const json& args = json::object()) {
    if (!store) open();
    return store->call(op, args);
  }
  std::string refusal(const std::string& op, const json& args) {
    if (!store) open();
    try {
      store->call(op, args);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    ADD_FAILURE() << op << " " << args.dump() << " was not refused";
    return "";
  }
};

}  // namespace tolmar::user_store::testing
