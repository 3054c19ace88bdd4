#include "commands/database_check.hpp"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "core/sqlite_handles.hpp"

namespace tolmar {
namespace {

constexpr std::string_view kHeader{"SQLite format 3\0", 16};

bool has_sqlite_header(const std::filesystem::path& file) {
  std::array<char, kHeader.size()> head{};
  std::ifstream in(file, std::ios::binary);
  return in.read(head.data(), head.size()) && std::string_view(head.data(), head.size()) == kHeader;
}

// file: URI of a path, every byte outside the unreserved set percent-encoded.
std::string file_uri(const std::filesystem::path& file, std::string_view query) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?" + std::string(query);
}

}  // namespace

std::string database_file_problem(const std::filesystem::path& file) {
  // An HTML error page or random bytes stop here without SQLite reading further.
  if (!has_sqlite_header(file)) return sqlite3_errstr(SQLITE_NOTADB);

  // Immutable: no locks, no -wal or -shm made beside a file that is not in use yet.
  sqlite3* raw_db = nullptr;
  const int open_rc =
      sqlite3_open_v2(file_uri(file, "mode=ro&immutable=1").c_str(), &raw_db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  const SqliteDb db(raw_db);
  if (open_rc != SQLITE_OK) return db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(open_rc);

  sqlite3_stmt* raw_stmt = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raw_stmt, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db.get());
  }
  const SqliteStmt stmt(raw_stmt);
  // A sound file answers one row, "ok"; a damaged one lists its faults under a heading line
  // ("*** in database main ***"), or cannot be read at all.
  std::string heading;
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return heading;
    if (rc != SQLITE_ROW) return sqlite3_errmsg(db.get());
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    const std::string row = text ? text : "";
    if (row == "ok") return {};
    if (!row.starts_with("***")) return row;
    heading = row;
  }
}

}  // namespace tolmar
