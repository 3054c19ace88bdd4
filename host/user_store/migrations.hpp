// The user store's schema version (PRAGMA user_version) and the numbered steps that raise it.
#pragma once

#include <sqlite3.h>

#include <span>

#include "user_store_schema.hpp"

namespace tolmar::user_store {

using Steps = std::span<const user_store_schema::Step>;

int schema_version(sqlite3* db);

// Takes every step above the file's version, each in its own transaction with the version it
// reaches. A file of a later version (a newer program) is left as it is.
void migrate(sqlite3* db, Steps steps = user_store_schema::kSteps);

}  // namespace tolmar::user_store
