/*
 * Wraps SQLite's C calls so that a failure becomes an exception. A Statement is prepared, bound
 * from left to right, then stepped, and its columns are read while step() has just answered true;
 * reset() starts that round again. A Transaction brackets several statements on the same
 * connection and undoes them unless commit() succeeds.
 */
#include "user_store/statement.hpp"

#include <stdexcept>

namespace tolmar::user_store {

// sqlite3_errmsg describes the connection's latest call, so this must run before any other call on
// db.
void fail(sqlite3* db, std::string_view doing) {
  throw std::runtime_error("user store: " + std::string(doing) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) {
  char* raw = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &raw);
  // Handed to its owner before the check, so the throw below does not lose the message. It is null
  // when SQLite gave no text.
  const SqliteText message(raw);
  if (rc != SQLITE_OK)
    throw std::runtime_error("user store: " + std::string(message ? message.get() : "") +
                             " (running " + sql.substr(0, 40) + "…)");
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed because a string_view need not end in a zero byte. Just the first
  // statement in sql is compiled; several at once go through exec.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
    fail(db, "preparing a statement");
  stmt_.reset(raw);
}

Statement& Statement::bind(long long value) {
  if (sqlite3_bind_int64(stmt_.get(), next_++, value) != SQLITE_OK) fail(db_, "binding");
  return *this;
}

Statement& Statement::bind(double value) {
  if (sqlite3_bind_double(stmt_.get(), next_++, value) != SQLITE_OK) fail(db_, "binding");
  return *this;
}

Statement& Statement::bind(std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as value.dump() may
  // be bound.
  if (sqlite3_bind_text64(stmt_.get(), next_++, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK)
    fail(db_, "binding");
  return *this;
}

Statement& Statement::bind(std::nullptr_t) {
  if (sqlite3_bind_null(stmt_.get(), next_++) != SQLITE_OK) fail(db_, "binding");
  return *this;
}

// An empty optional binds NULL and still uses up its `?`, so the later values keep their places.
Statement& Statement::bind(const std::optional<long long>& value) {
  return value ? bind(*value) : bind(nullptr);
}

Statement& Statement::bind(const std::optional<std::string>& text) {
  return text ? bind(std::string_view(*text)) : bind(nullptr);
}

Statement& Statement::reset() {
  // The result repeats the last step's error, which step() has already thrown.
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
  // SQLite numbers parameters from 1, but result columns from 0.
  next_ = 1;
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) fail(db_, "running a statement");
  return false;
}

// The count is that of the connection's latest INSERT, UPDATE or DELETE; after another kind of
// statement it is an older one's.
long long Statement::run() {
  while (step()) {
  }
  return sqlite3_changes64(db_);
}

long long Statement::integer(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_.get(), column); }

// NULL reads as an empty string; is_null() tells the two apart. The text is fetched before its
// byte count, so the count is for the UTF-8 form.
std::string Statement::text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
  return text ? std::string(text,
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column)))
              : std::string();
}

bool Statement::is_null(int column) const {
  return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

Transaction::Transaction(sqlite3* db) : db_(db) { exec(db, "BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // Calls SQLite directly because exec throws, and a destructor may be running during another
  // exception.
  if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  exec(db_, "COMMIT");
  // Reached only when COMMIT worked; if it throws, open_ is still true and the destructor rolls
  // back.
  open_ = false;
}

}  // namespace tolmar::user_store
