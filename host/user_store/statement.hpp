// Prepared statements and transactions of the user store: binding in order, stepping, reading
// columns, and a transaction that rolls back unless committed.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/sqlite_handles.hpp"

namespace tolmar::user_store {

// Throws std::runtime_error with SQLite's text for `db`.
[[noreturn]] void fail(sqlite3* db, std::string_view doing);

// Runs statements that take no values and answer no rows.
void exec(sqlite3* db, const std::string& sql);

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);

  // Binds the next `?` in order.
  Statement& bind(long long value);
  Statement& bind(double value);
  Statement& bind(std::string_view text);
  Statement& bind(const std::string& text) { return bind(std::string_view(text)); }
  Statement& bind(std::nullptr_t);
  Statement& bind(const std::optional<long long>& value);
  Statement& bind(const std::optional<std::string>& text);

  // Ready to run again, with nothing bound.
  Statement& reset();

  // True while there is a row to read.
  bool step();
  // Steps to the end; answers how many rows changed.
  long long run();

  long long integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  bool is_null(int column) const;

 private:
  sqlite3* db_;
  SqliteStmt stmt_;
  int next_ = 1;
};

// BEGIN IMMEDIATE: the write lock is taken at once (waiting up to the busy timeout), so two
// writers queue instead of one failing when it would upgrade a read.
class Transaction {
 public:
  explicit Transaction(sqlite3* db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  sqlite3* db_;
  bool open_ = true;
};

}  // namespace tolmar::user_store
