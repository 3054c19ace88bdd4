#include "user_store/migrations.hpp"

#include <string>

#include "user_store/statement.hpp"

namespace tolmar::user_store {

int schema_version(sqlite3* db) {
  Statement stmt(db, "PRAGMA user_version");
  return stmt.step() ? static_cast<int>(stmt.integer(0)) : 0;
}

void migrate(sqlite3* db, Steps steps) {
  for (const auto& step : steps) {
    if (schema_version(db) >= step.version) continue;
    Transaction tx(db);
    // Asked again under the write lock: another copy may have just taken this step.
    if (schema_version(db) >= step.version) continue;
    exec(db, step.sql);
    exec(db, "PRAGMA user_version = " + std::to_string(step.version));
    tx.commit();
  }
}

}  // namespace tolmar::user_store
