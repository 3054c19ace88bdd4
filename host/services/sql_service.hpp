// The SQL service behind the bridge: databases named "sqlite:" + absolute path, one cached
// connection per file, reopened when the file has been replaced whole since the last query. A
// language database gets its verse index built in the background and attached once fresh.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/command_outcome.hpp"
#include "core/worker_pool.hpp"
#include "services/verse_index.hpp"

namespace tolmar {

// How select() answers rows: objects keyed by column name, or one list of column names and each
// row as an array in that order (less text to make, carry and parse; the page turns it back).
enum class RowForm { objects, arrays };

struct ExecuteResult {
  long long rows_affected = 0;
  long long last_insert_id = 0;
};

class SqlService {
 public:
  SqlService();
  ~SqlService();

  // Checks that the file exists and opens it (an absent file is an error, never a new empty
  // database). Returns the handle, which is `db` itself.
  std::string load(const std::string& db);

  // Rows as objects keyed by column name in column order: integers and reals as numbers, text as
  // strings, NULL as null, BLOBs as arrays of byte numbers. `values` bind to `?` in order.
  // RowForm::arrays answers {"columns": [names], "rows": [[values in column order], ...]}.
  nlohmann::ordered_json select(const std::string& db, const std::string& query,
                                const nlohmann::json& values, RowForm form = RowForm::objects);
  ExecuteResult execute(const std::string& db, const std::string& query,
                        const nlohmann::json& values);
  // True when a connection was open.
  bool close(const std::string& db);

  // select() on the service's worker thread; `reply` runs on the main thread.
  void select_async(std::string db, std::string query, nlohmann::json values, RowForm form,
                    Reply reply);

 private:
  struct Connection;
  std::shared_ptr<Connection> connection(const std::string& db);
  // Builds the verse index of a language database in the background (see verse_index.hpp).
  // Asked on every query while the index is missing; cheap when nothing is to be done.
  void want_index(const std::string& path);

  // The last build tried for a file: of which version, and the free space it waits for when it
  // failed for room (0: not to be tried again for that version).
  struct IndexTry {
    std::optional<FileIdentity> source;
    std::uint64_t room_needed = 0;
  };

  std::mutex mutex_;  // guards connections_ and index_tried_; each connection has its own lock
  std::map<std::string, std::shared_ptr<Connection>> connections_;
  std::map<std::string, IndexTry> index_tried_;
  std::atomic<bool> stopping_ = false;
  WorkerPool indexer_;  // joined before what it uses goes
  WorkerPool worker_;   // last: joined before the connections go
};

}  // namespace tolmar
