#include "services/sql_service.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "core/main_thread.hpp"
#include "core/sqlite_handles.hpp"
#include "services/search_functions.hpp"
#include "services/verse_index.hpp"

namespace tolmar {
namespace {

constexpr std::string_view kPrefix = "sqlite:";

std::string file_of(const std::string& db) {
  // rfind from position 0 tests only the start of the string. "sqlite:/a/b.db" gives "/a/b.db",
  // while "sqlite:b.db" fails the absolute-path check below.
  if (db.rfind(kPrefix, 0) != 0)
    throw std::runtime_error("database \"" + db + "\" must be \"sqlite:\" followed by a path");
  std::string path = db.substr(kPrefix.size());
  if (path.empty() || path.front() != '/')
    throw std::runtime_error("database path \"" + path + "\" is not absolute");
  return path;
}

// What tells a file replaced whole from the one we opened.
std::optional<FileIdentity> identity(const std::string& path) { return file_identity(path); }

SqliteDb open_existing(const std::string& path) {
  if (!identity(path)) throw std::runtime_error("unable to open database file: " + path);
  sqlite3* raw = nullptr;
  // No SQLITE_OPEN_CREATE: a vanished file must fail, not turn into an empty database.
  const int rc = sqlite3_open_v2(
      path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  SqliteDb db(raw);
  if (rc != SQLITE_OK)
    throw std::runtime_error(std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) + ": " +
                             path);
  sqlite3_busy_timeout(db.get(), 5000);
  // ATTACH would open (or create) any file the query names, past the bridge's scope.
  sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 0);
  define_search_functions(db.get());
  return db;
}

// Too many values is an error, too few is not: SQLite reads an unbound parameter as NULL, so two
// `?` with [1] bind 1 and NULL. A null `values` leaves them all unbound.
void bind_values(sqlite3* db, sqlite3_stmt* stmt, const nlohmann::json& values) {
  if (values.is_null()) return;
  if (!values.is_array()) throw std::runtime_error("values must be an array");
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (static_cast<int>(values.size()) > expected)
    throw std::runtime_error("query takes " + std::to_string(expected) + " values, got " +
                             std::to_string(values.size()));
  // SQLite numbers its parameters from 1, not 0.
  int index = 1;
  for (const auto& v : values) {
    int rc = SQLITE_OK;
    if (v.is_null()) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (v.is_boolean()) {
      rc = sqlite3_bind_int(stmt, index, v.get<bool>() ? 1 : 0);
    } else if (v.is_number_unsigned()) {
      rc = sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v.get<std::uint64_t>()));
    } else if (v.is_number_integer()) {
      rc = sqlite3_bind_int64(stmt, index, v.get<std::int64_t>());
    } else if (v.is_number_float()) {
      rc = sqlite3_bind_double(stmt, index, v.get<double>());
    } else if (v.is_string()) {
      const auto& s = v.get_ref<const std::string&>();
      rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      // Arrays and objects are stored as their JSON text.
      const std::string text = v.dump();
      // `text` is gone at the end of this branch, before the statement is stepped, so SQLite must
      // take its own copy (SQLITE_TRANSIENT).
      rc =
          sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    ++index;
  }
}

nlohmann::ordered_json column_value(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(stmt, column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
      // The text is fetched before its length, because fetching may convert the value. The
      // explicit length keeps text that contains a zero byte whole.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      // An empty BLOB gives a null pointer and size 0; the loop then never reads it and the answer
      // is [].
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
      auto bytes = nlohmann::ordered_json::array();
      for (std::size_t i = 0; i < size; ++i) bytes.push_back(data[i]);
      return bytes;
    }
    default:
      return nullptr;
  }
}

}  // namespace

struct SqlService::Connection {
  std::mutex mutex;  // one query at a time on this connection
  std::string path;
  SqliteDb db;
  std::optional<FileIdentity> opened_as;
  // The verse index beside the file, as last looked at; `index_checked` false looks again.
  std::optional<FileIdentity> index_as;
  bool index_checked = false;
  bool lacks_index = false;  // a language database without its index attached
  std::function<void(const std::string&)> want_index;

  // Reopens when the file on disk is no longer the one we opened, and attaches its verse index
  // when one built from the file as it is now has appeared. Caller holds `mutex`.
  sqlite3* current() {
    const auto now = identity(path);
    if (!db || !now || now != opened_as) {
      db.reset();
      db = open_existing(path);
      opened_as = identity(path);
      index_checked = false;
    }
    const auto index_now = identity(verse_index_path(path));
    if (!index_checked || index_now != index_as) {
      detach_verse_index(db.get());
      lacks_index = !attach_verse_index(db.get(), path) && has_verses(db.get());
      index_as = index_now;
      index_checked = true;
    }
    // Every time, not once: a build waiting for room starts when the room is back.
    if (lacks_index && want_index) want_index(path);
    return db.get();
  }

  // Caller holds `mutex`, and keeps it until the returned statement is gone, since that statement
  // belongs to the handle. select() and execute() declare theirs after the lock, so it is
  // destroyed first.
  SqliteStmt prepare(const std::string& query, const nlohmann::json& values) {
    sqlite3* handle = current();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, query.c_str(), static_cast<int>(query.size()), &raw, &tail) !=
        SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(handle));
    SqliteStmt stmt(raw);
    // SQLite reports success with a null statement for text that is blank or only a comment.
    if (!stmt) throw std::runtime_error("empty query");
    bind_values(handle, stmt.get(), values);
    return stmt;
  }
};

SqlService::SqlService() = default;
// The body runs before the members are destroyed, so a build in progress can see the flag before
// its pool is joined.
SqlService::~SqlService() { stopping_ = true; }

void SqlService::want_index(const std::string& path) {
  const auto source = identity(path);
  {
    std::lock_guard lock(mutex_);
    // One build at a time per file, and one try per version of it: a failure is not retried,
    // but one for want of room is, once that room is there.
    auto& tried = index_tried_[path];
    if (tried.source == source) {
      if (tried.room_needed == 0) return;
      const auto free = free_bytes_at(path);
      if (!free || *free < tried.room_needed) return;
    }
    tried = {source, 0};
  }
  indexer_.post([this, path, source] {
    try {
      build_verse_index(path, stopping_);
    } catch (const NoRoomForVerseIndex& e) {
      std::lock_guard lock(mutex_);
      auto& tried = index_tried_[path];
      if (tried.source == source) tried.room_needed = e.needed;
      std::cerr << "verse index of " << path << ": " << e.what() << '\n';
    } catch (const std::exception& e) {
      if (!stopping_) std::cerr << "verse index of " << path << ": " << e.what() << '\n';
    }
  });
}

// Only finds or makes the slot; the file is opened by the first current(). file_of() runs first,
// so a malformed name throws without leaving a slot behind.
std::shared_ptr<SqlService::Connection> SqlService::connection(const std::string& db) {
  const std::string path = file_of(db);
  std::lock_guard lock(mutex_);
  auto& slot = connections_[db];
  if (!slot) {
    slot = std::make_shared<Connection>();
    slot->path = path;
    slot->want_index = [this](const std::string& file) { want_index(file); };
  }
  return slot;
}

std::string SqlService::load(const std::string& db) {
  auto conn = connection(db);
  std::lock_guard lock(conn->mutex);
  try {
    conn->current();
  } catch (...) {
    std::lock_guard map_lock(mutex_);
    // A name that failed to open is not kept in the cache.
    connections_.erase(db);
    throw;
  }
  return db;
}

nlohmann::ordered_json SqlService::select(const std::string& db, const std::string& query,
                                          const nlohmann::json& values, RowForm form) {
  auto conn = connection(db);
  std::lock_guard lock(conn->mutex);
  auto stmt = conn->prepare(query, values);
  const int columns = sqlite3_column_count(stmt.get());
  auto rows = nlohmann::ordered_json::array();
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(conn->db.get()));
    if (form == RowForm::arrays) {
      auto row = nlohmann::ordered_json::array();
      row.get_ref<nlohmann::ordered_json::array_t&>().reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(column_value(stmt.get(), c));
      rows.push_back(std::move(row));
      continue;
    }
    // Columns that share a name share a key here: SELECT 1 AS a, 2 AS a gives {"a":2}. The arrays
    // form keeps both values.
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (int c = 0; c < columns; ++c)
      row[sqlite3_column_name(stmt.get(), c)] = column_value(stmt.get(), c);
    rows.push_back(std::move(row));
  }
  if (form == RowForm::objects) return rows;
  auto names = nlohmann::ordered_json::array();
  // Names come from the statement, not from a row, so they are answered even when there are no
  // rows.
  for (int c = 0; c < columns; ++c) names.push_back(sqlite3_column_name(stmt.get(), c));
  nlohmann::ordered_json answer = nlohmann::ordered_json::object();
  answer["columns"] = std::move(names);
  answer["rows"] = std::move(rows);
  return answer;
}

ExecuteResult SqlService::execute(const std::string& db, const std::string& query,
                                  const nlohmann::json& values) {
  auto conn = connection(db);
  std::lock_guard lock(conn->mutex);
  auto stmt = conn->prepare(query, values);
  int rc;
  // Rows the statement returns, as with RETURNING, are dropped; it must be stepped to the end to
  // complete.
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  sqlite3* handle = conn->db.get();
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(handle));
  // Our own write changed size and time: that is not a replaced file, but its verse index is
  // now stale and is built again.
  conn->opened_as = identity(conn->path);
  conn->index_checked = false;
  // Both numbers are kept per connection, so they are read before the lock is let go.
  return {sqlite3_changes64(handle), sqlite3_last_insert_rowid(handle)};
}

bool SqlService::close(const std::string& db) {
  std::shared_ptr<Connection> conn;
  {
    std::lock_guard lock(mutex_);
    auto it = connections_.find(db);
    if (it == connections_.end()) return false;
    conn = std::move(it->second);
    // Out of the map before the wait below, so a new query gets a fresh Connection and other
    // databases are not held up. A query that had already fetched this one and locks it later
    // finds `db` empty and reopens the file in current().
    connections_.erase(it);
  }
  std::lock_guard lock(conn->mutex);  // wait for a query still running on it
  conn->db.reset();
  return true;
}

void SqlService::select_async(std::string db, std::string query, nlohmann::json values,
                              RowForm form, Reply reply) {
  answer_from_worker(
      worker_,
      [this, db = std::move(db), query = std::move(query), values = std::move(values), form] {
        return CommandOutcome(select(db, query, values, form));
      },
      std::move(reply));
}

}  // namespace tolmar
