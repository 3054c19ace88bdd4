// Owning handles for SQLite connections and statements. Header only: a room that includes it
// links SQLite itself.
#pragma once

#include <sqlite3.h>

#include "core/owned.hpp"

namespace tolmar {

using SqliteDb = Owned<sqlite3, sqlite3_close_v2>;
using SqliteStmt = Owned<sqlite3_stmt, sqlite3_finalize>;
using SqliteText = Owned<char, sqlite3_free>;  // an error message sqlite3_exec wrote

}  // namespace tolmar
