/*
 * Reads one image out of an SQLite file by name. Each call opens its own connection, runs a single
 * query and copies the result into `Bytes`; a failing step returns a `CommandError` at once, and
 * the handles release whatever was opened by then.
 */
#include "commands/fetch_blob.hpp"

#include <sqlite3.h>

#include <memory>

namespace tolmar {
namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

const char* type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    case SQLITE_NULL:
      return "Null";
    default:
      return "Blob";
  }
}

}  // namespace

CommandOutcome fetch_blob(const std::string& db_path, const std::string& name, std::ostream& out) {
  // Read-only and never created: a wrong path is an error, not a new empty database. No URI
  // forms either: the name is a plain file path.
  constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  sqlite3* raw_db = nullptr;
  const int open_rc = sqlite3_open_v2(db_path.c_str(), &raw_db, kFlags, nullptr);
  // SQLite usually hands back a connection even when opening fails, so it is owned before the code
  // is looked at. Without one there is no handle to ask, and the text comes from the code alone.
  DbHandle db(raw_db);
  if (open_rc != SQLITE_OK) {
    return CommandError{db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(open_rc)};
  }
  sqlite3_extended_result_codes(db.get(), 1);
  // The page's SQL service may be writing the same file; wait for it rather than fail.
  sqlite3_busy_timeout(db.get(), 5000);

  sqlite3_stmt* raw_stmt = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT file FROM image_sermons WHERE name = ?1", -1, &raw_stmt,
                         nullptr) != SQLITE_OK) {
    return CommandError{sqlite3_errmsg(db.get())};
  }
  StmtHandle stmt(raw_stmt);
  // Binding keeps quotes in the name from being read as SQL, and SQLITE_TRANSIENT makes SQLite
  // take its own copy.
  if (sqlite3_bind_text(stmt.get(), 1, name.data(), static_cast<int>(name.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    return CommandError{sqlite3_errmsg(db.get())};
  }
  // Stepped once: if several rows share the name, only the first one returned is used.
  const int step_rc = sqlite3_step(stmt.get());
  if (step_rc == SQLITE_DONE) return CommandError{"Query returned no rows"};
  if (step_rc != SQLITE_ROW) return CommandError{sqlite3_errmsg(db.get())};

  const int type = sqlite3_column_type(stmt.get(), 0);
  // SQLite types belong to values, not columns, so a row may hold something else: a NULL answers
  // "Invalid column type Null at index: 0, name: file".
  if (type != SQLITE_BLOB) {
    return CommandError{std::string("Invalid column type ") + type_name(type) +
                        " at index: 0, name: file"};
  }
  // This memory belongs to the statement, hence the copy below. A zero-length blob comes back as a
  // null pointer and succeeds with empty `Bytes`.
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt.get(), 0));
  const int size = sqlite3_column_bytes(stmt.get(), 0);
  Bytes bytes;
  if (data != nullptr && size > 0) bytes.data.assign(data, data + size);

  out << "Fetched blob for " << name << ": " << bytes.data.size() << " bytes\n" << std::flush;
  return bytes;
}

}  // namespace tolmar
