#include "commands/database_check.hpp"

#include <glib.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "content_schema.hpp"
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

// `text` between `quote` characters, inner ones doubled: an SQL identifier ('"') or literal (').
std::string sql_quoted(std::string_view text, char quote) {
  std::string out(1, quote);
  for (const char c : text) {
    out += c;
    if (c == quote) out += quote;
  }
  return out + quote;
}

// Runs `sql` and hands each row to `row`; answers SQLite's error text, or empty. `row` answers
// false to stop early.
template <typename Row>
std::string each_row(sqlite3* db, const std::string& sql, Row row) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  const SqliteStmt stmt(raw);
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return sqlite3_errmsg(db);
    if (!row(stmt.get())) return {};
  }
}

std::string text_at(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? text : "";
}

using Tables = std::map<std::string, std::vector<std::string>>;  // table → its columns

// The tables and columns a database holds.
std::string read_tables(sqlite3* db, Tables& tables) {
  std::vector<std::string> names;
  auto error =
      each_row(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* s) {
        names.push_back(text_at(s, 0));
        return true;
      });
  for (const auto& name : names) {
    if (!error.empty()) break;
    auto& columns = tables[name];
    error = each_row(db, "SELECT name FROM pragma_table_info(" + sql_quoted(name, '\'') + ")",
                     [&](sqlite3_stmt* s) {
                       columns.push_back(text_at(s, 0));
                       return true;
                     });
  }
  return error;
}

// The schema of the installed databases of that kind, read by SQLite from the built-in text.
const Tables& expected_tables(DatabaseKind kind) {
  static const auto load = [](const char* schema) {
    Tables tables;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteDb db(raw);
    if (sqlite3_exec(db.get(), schema, nullptr, nullptr, nullptr) == SQLITE_OK)
      read_tables(db.get(), tables);
    return tables;
  };
  static const Tables language = load(content_schema::kLanguage);
  static const Tables common = load(content_schema::kCommon);
  return kind == DatabaseKind::common ? common : language;
}

std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(g_ascii_tolower(c));
  return text;
}

// Names compared as SQLite compares them: without regard to ASCII case.
std::string missing_schema(const Tables& found, const Tables& expected) {
  std::map<std::string, std::set<std::string>> have;
  for (const auto& [table, columns] : found) {
    auto& names = have[lower(table)];
    for (const auto& column : columns) names.insert(lower(column));
  }
  for (const auto& [table, columns] : expected) {
    const auto it = have.find(lower(table));
    if (it == have.end()) return "no table " + table;
    for (const auto& column : columns) {
      if (!it->second.contains(lower(column))) return "no column " + table + "." + column;
    }
  }
  return {};
}

// The reader shows every text of these tables; bytes that are not UTF-8 are not text.
std::string invalid_text(sqlite3* db, const Tables& expected) {
  for (const auto& [table, columns] : expected) {
    std::string select;
    for (const auto& column : columns)
      select += (select.empty() ? "" : ", ") + sql_quoted(column, '"');
    std::string bad;
    const auto error =
        each_row(db, "SELECT " + select + " FROM " + sql_quoted(table, '"'), [&](sqlite3_stmt* s) {
          for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            if (sqlite3_column_type(s, i) != SQLITE_TEXT) continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            const auto size = static_cast<gssize>(sqlite3_column_bytes(s, i));
            if (text != nullptr && !g_utf8_validate_len(text, size, nullptr)) {
              bad = table + "." + columns[static_cast<std::size_t>(i)];
              return false;
            }
          }
          return true;
        });
    if (!error.empty()) return error;
    if (!bad.empty()) return "text that is not UTF-8 in " + bad;
  }
  return {};
}

// A bad value costs the reader only its own row, but a language whose navigator would stay empty
// must not replace one that works.
std::string nothing_to_read(sqlite3* db, DatabaseKind kind) {
  if (kind != DatabaseKind::language) return {};
  bool found = false;
  const auto error = each_row(db,
                              "SELECT 1 FROM sermons WHERE is_active = 1 AND "
                              "typeof(number) = 'integer' AND typeof(title) = 'text' LIMIT 1",
                              [&](sqlite3_stmt*) {
                                found = true;
                                return false;
                              });
  if (!error.empty()) return error;
  return found ? "" : "no sermon that can be shown";
}

}  // namespace

std::string database_file_problem(const std::filesystem::path& file, DatabaseKind kind) {
  // An HTML error page or random bytes stop here without SQLite reading further.
  if (!has_sqlite_header(file)) return sqlite3_errstr(SQLITE_NOTADB);

  // Immutable: no locks, no -wal or -shm made beside a file that is not in use yet.
  sqlite3* raw_db = nullptr;
  const int open_rc =
      sqlite3_open_v2(file_uri(file, "mode=ro&immutable=1").c_str(), &raw_db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  const SqliteDb db(raw_db);
  if (open_rc != SQLITE_OK) return db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(open_rc);

  // A sound file answers one row, "ok"; a damaged one lists its faults under a heading line
  // ("*** in database main ***"), or cannot be read at all.
  std::string damage;
  bool sound = false;
  auto error = each_row(db.get(), "PRAGMA quick_check", [&](sqlite3_stmt* s) {
    const std::string row = text_at(s, 0);
    if (row == "ok") {
      sound = true;
      return false;
    }
    damage = row;
    return row.starts_with("***");
  });
  if (!error.empty()) return error;
  if (!sound) return damage;

  Tables found;
  if (error = read_tables(db.get(), found); !error.empty()) return error;
  const Tables& expected = expected_tables(kind);
  if (auto missing = missing_schema(found, expected); !missing.empty()) return missing;
  if (auto invalid = invalid_text(db.get(), expected); !invalid.empty()) return invalid;
  return nothing_to_read(db.get(), kind);
}

}  // namespace tolmar
