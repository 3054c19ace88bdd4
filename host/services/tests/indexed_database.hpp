// Language databases for the verse index's tests: the schema with rows, and a wait for the index
// the service builds in the background.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "services/sql_service.hpp"
#include "services/tests/make_db.hpp"

namespace tolmar::testing {

inline std::string language_schema() {
  std::ifstream in(std::filesystem::path(TOLMAR_SOURCE_DIR) / "resources/schema/language.sql");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Opens the database through `sql`, which starts the index build, and waits for the index to be
// attached. Returns the database's handle.
inline std::string wait_for_index(SqlService& sql, const std::filesystem::path& db) {
  const std::string handle = "sqlite:" + db.string();
  sql.load(handle);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  for (;;) {
    try {
      sql.select(handle, "SELECT count(*) FROM trigrams.verse_trigrams", nlohmann::json::array());
      return handle;
    } catch (const std::exception&) {
      if (std::chrono::steady_clock::now() > deadline) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace tolmar::testing
