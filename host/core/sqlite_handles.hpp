// Owning handles for SQLite connections and statements. Header only: a room that includes it
// links SQLite itself.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace tolmar {

struct SqliteClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalize {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

}  // namespace tolmar
