/*
 * Opens the store in a fixed order: check the existing file read-only, move it aside if it is
 * damaged, then open for writing and migrate. The checking connection is closed before the rename
 * and before the writable one opens. Failures other than damage are thrown, with the file left in
 * its place.
 */
#include "user_store/store_file.hpp"

#include <ctime>
#include <stdexcept>

#include "user_store/statement.hpp"

namespace tolmar::user_store {
namespace fs = std::filesystem;
namespace {

SqliteDb open_connection(const fs::path& file, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before the check, since SQLite usually gives a handle even when opening fails, and it
  // must be closed.
  SqliteDb db(raw);
  if (rc != SQLITE_OK)
    throw std::runtime_error("user store: opening " + file.string() + ": " +
                             (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  sqlite3_busy_timeout(db.get(), static_cast<int>(kBusyTimeout.count()));
  // Plain result codes, so that sound() can compare with SQLITE_CORRUPT without meeting its
  // extended variants.
  sqlite3_extended_result_codes(db.get(), 0);
  return db;
}

// Checked read-only: a writer's close would fold a broken file's -wal into it or delete it, and
// the -wal may hold its last changes.
bool sound(const fs::path& file) {
  std::error_code ec;
  // A missing file counts as sound: there is nothing to move, and open_writable creates it.
  if (!fs::exists(file, ec)) return true;
  const SqliteDb db = open_connection(file, SQLITE_OPEN_READONLY);
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raw, nullptr);
  const SqliteStmt stmt(raw);
  std::string verdict;
  if (rc == SQLITE_OK) {
    // The first row is enough: quick_check answers a single "ok", or else rows describing
    // problems.
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
      verdict = text ? text : "";
      rc = SQLITE_OK;
    }
  }
  // These two codes mean damage. Others, such as a busy file, throw below, so a healthy store is
  // not moved away for a passing trouble.
  if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return false;
  if (rc != SQLITE_OK) fail(db.get(), "checking " + file.string());
  return verdict == "ok";
}

void move_aside(const fs::path& dir, const std::string& aside) {
  // The suffixes stay at the end of the new name, where SQLite looks for a database's -wal; one
  // left behind would lie beside the new store.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = dir / (std::string(kStoreFile) + suffix);
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, dir / (aside + suffix));
  }
}

SqliteDb open_writable(const fs::path& file, Steps steps) {
  SqliteDb db = open_connection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Set before migrate, because the journal mode cannot change to WAL inside a transaction.
  exec(db.get(), "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
  migrate(db.get(), steps);
  return db;
}

}  // namespace

std::string aside_name(const fs::path& dir, std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first try has no number; if that name is taken the next ends in "-2.sqlite".
  for (int n = 1;; ++n) {
    const std::string name = std::string("user-store.corrupt-") + stamp +
                             (n == 1 ? "" : "-" + std::to_string(n)) + ".sqlite";
    std::error_code ec;
    if (!fs::exists(dir / name, ec)) return name;
  }
}

OpenedFile open_store_file(const fs::path& dir, std::chrono::system_clock::time_point now,
                           Steps steps) {
  fs::create_directories(dir);
  const fs::path file = dir / kStoreFile;
  std::optional<std::string> aside;
  // Must come before open_writable, which would create or alter the very file being judged.
  if (!sound(file)) {
    aside = aside_name(dir, now);
    move_aside(dir, *aside);
  }
  return {open_writable(file, steps), aside};
}

}  // namespace tolmar::user_store
