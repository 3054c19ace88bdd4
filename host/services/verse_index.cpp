#include "services/verse_index.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "core/durable_file.hpp"
#include "core/sqlite_handles.hpp"
#include "search/text_fold.hpp"
#include "services/index_part_file.hpp"

namespace tolmar {
namespace {

constexpr const char* kSchema = "trigrams";

// A failed SQLite call and its code, which the connection's own may no longer tell once the
// statements are finalised.
class SqliteFailure : public std::runtime_error {
 public:
  SqliteFailure(int rc, const std::string& message) : std::runtime_error(message), code(rc) {}
  int code;
};

void exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const SqliteText owned(err);
  const std::string message = err ? err : sqlite3_errstr(rc);
  if (rc != SQLITE_OK) throw SqliteFailure(rc, message);
}

SqliteStmt prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  if (rc != SQLITE_OK) throw SqliteFailure(rc, sqlite3_errmsg(db));
  return SqliteStmt(raw);
}

// Steps a statement that gives no rows, and resets it for the next values.
void run(sqlite3* db, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) throw SqliteFailure(rc, sqlite3_errmsg(db));
  sqlite3_reset(stmt);
}

// A read-only URI for ATTACH: the path's URI-special characters escaped.
std::string read_only_uri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    // Left as they are, ? would begin the URI's parameters, # its fragment and % an escape: a?b
    // becomes file:a%3Fb?mode=ro.
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?mode=ro";
}

void attach(sqlite3* db, const std::string& path, const char* schema) {
  // The path is bound, so quotes in it need no escaping, but the schema name is pasted in and must
  // be a plain identifier. The connection must accept URI filenames, hence SQLITE_OPEN_URI in the
  // build.
  auto stmt = prepare(db, std::string("ATTACH ? AS ") + schema);
  const auto uri = read_only_uri(path);
  sqlite3_bind_text(stmt.get(), 1, uri.c_str(), static_cast<int>(uri.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

long long page_size(sqlite3* db) {
  auto stmt = prepare(db, "PRAGMA page_size");
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
  return sqlite3_column_int64(stmt.get(), 0);
}

void bind_text(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// One verse's title or text folded; both forms empty for NULL.
struct Folded {
  bool null = true;
  FoldedForms forms;
};
Folded folded_column(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  return {false, fold_forms({text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))})};
}

// The search form, and the exact form only where it differs: text without accents or marks, and
// scripts without case, take no more room.
void bind_forms(sqlite3_stmt* stmt, int search_index, int exact_index, const Folded& folded) {
  if (folded.null) return;  // both stay NULL
  bind_text(stmt, search_index, folded.forms.search);
  if (folded.forms.exact != folded.forms.search) bind_text(stmt, exact_index, folded.forms.exact);
}

// The index's tables in `db`, from the verses of `database`, and where they came from.
void fill_index(sqlite3* db, const std::string& database, const FileIdentity& source,
                const std::atomic<bool>& stop) {
  attach(db, database, "source");
  exec(db,
       "BEGIN;"
       "CREATE TABLE verse_index_source(dev INTEGER, ino INTEGER, size INTEGER, mtime_ns "
       "INTEGER);"
       "CREATE TABLE verse_folds(id INTEGER PRIMARY KEY, title TEXT, content TEXT, "
       "title_exact TEXT, content_exact TEXT);"
       // Contentless, without positions: the index only narrows, the page's LIKE decides. The
       // text is folded already, so the tokenizer need not fold it again.
       "CREATE VIRTUAL TABLE verse_trigrams USING fts5(body, content='', detail=none, "
       "tokenize='trigram case_sensitive 1');");
  {
    auto verses = prepare(db, "SELECT id, title, content FROM source.verses ORDER BY id");
    auto folds = prepare(db, "INSERT INTO verse_folds VALUES(?, ?, ?, ?, ?)");
    int rc;
    while ((rc = sqlite3_step(verses.get())) == SQLITE_ROW) {
      if (stop.load()) throw std::runtime_error("verse index build stopped");
      const auto id = sqlite3_column_int64(verses.get(), 0);
      const Folded title = folded_column(verses.get(), 1);
      const Folded content = folded_column(verses.get(), 2);
      sqlite3_bind_int64(folds.get(), 1, id);
      bind_forms(folds.get(), 2, 4, title);
      bind_forms(folds.get(), 3, 5, content);
      run(db, folds.get());
      sqlite3_clear_bindings(folds.get());
    }
    if (rc != SQLITE_DONE) throw SqliteFailure(rc, sqlite3_errmsg(db));
  }
  auto stmt = prepare(db, "INSERT INTO verse_index_source VALUES(?, ?, ?, ?)");
  sqlite3_bind_int64(stmt.get(), 1, source.dev);
  sqlite3_bind_int64(stmt.get(), 2, source.ino);
  sqlite3_bind_int64(stmt.get(), 3, source.size);
  sqlite3_bind_int64(stmt.get(), 4, source.mtime_ns);
  run(db, stmt.get());
  // The trigrams after all the folds, so that neither table's pages are strewn among the other's.
  exec(db,
       "INSERT INTO verse_trigrams(rowid, body) SELECT id, coalesce(title, '') || char(10) || "
       "coalesce(content, '') FROM verse_folds;"
       "INSERT INTO verse_trigrams(verse_trigrams) VALUES('optimize');"
       "PRAGMA user_version = " +
           std::to_string(kVerseIndexFormat) +
           ";"
           "COMMIT; DETACH source;");
}

std::string mebibytes(std::uint64_t bytes) {
  return std::to_string((bytes + (1u << 19)) >> 20) + " MiB";
}

}  // namespace

NoRoomForVerseIndex::NoRoomForVerseIndex(std::uint64_t needed_bytes, std::uint64_t free)
    : std::runtime_error("no room for the verse index: it needs " + mebibytes(needed_bytes) +
                         " free, there are " + mebibytes(free)),
      needed(needed_bytes) {}

std::uint64_t verse_index_room(std::uint64_t database_bytes) {
  return 3 * database_bytes + (1u << 20);
}

std::optional<std::uint64_t> free_bytes_at(const std::string& path) {
  struct statvfs disk {};
  if (::statvfs(path.c_str(), &disk) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

std::optional<FileIdentity> file_identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
                      static_cast<long long>(st.st_size),
                      st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

std::string verse_index_path(const std::string& database) { return database + ".trigrams"; }

bool has_verses(sqlite3* db) {
  auto stmt =
      prepare(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'verses'");
  return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

void build_verse_index(const std::string& database, const std::atomic<bool>& stop) {
  const auto source = file_identity(database);
  if (!source) throw std::runtime_error("no database at " + database);
  const std::string target = verse_index_path(database);
  // Room for the index and the spare, or no build: a near-full disk stays as it is.
  const auto free = free_bytes_at(std::filesystem::path(target).parent_path().string());
  const std::uint64_t needed =
      verse_index_room(static_cast<std::uint64_t>(source->size)) + kVerseIndexSpare;
  if (free && *free < needed) throw NoRoomForVerseIndex(needed, *free);

  PartFile part(target + ".part");
  if (!part.owned()) return;
  {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(part.path().c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) throw std::runtime_error("unable to create " + part.path());
    // A stop request (the program closing) interrupts the build between steps.
    sqlite3_progress_handler(
        db.get(), 10000,
        [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
        const_cast<std::atomic<bool>*>(&stop));
    try {
      // The file is renamed into place only once whole, so no journal is needed.
      exec(db.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
      // A search reads the folded forms of thousands of verses in id order: SQLite's largest
      // pages make that a third faster than its 4 KiB ones (42,000 hits in 300,000 verses
      // counted in 43 ms instead of 63).
      exec(db.get(), "PRAGMA page_size = 65536");
      // The spare stays free even when the estimate was short: the file may not grow into it.
      if (free) {
        exec(db.get(), "PRAGMA max_page_count = " +
                           std::to_string((*free - kVerseIndexSpare) / page_size(db.get())));
      }
      fill_index(db.get(), database, *source, stop);
    } catch (const SqliteFailure& e) {
      if ((e.code & 0xFF) == SQLITE_FULL && !stop.load()) {
        // Wanting more than all it was given: wait for that much again.
        throw NoRoomForVerseIndex(free.value_or(needed) + needed, free.value_or(0));
      }
      throw;
    }
  }
  if (stop.load() || file_identity(database) != source) return;
  part.rename_to(target);
}

bool attach_verse_index(sqlite3* db, const std::string& database) {
  const auto source = file_identity(database);
  if (!source || !file_identity(verse_index_path(database))) return false;
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 1);
  try {
    attach(db, verse_index_path(database), kSchema);
  } catch (const std::exception&) {
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    return false;
  }
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  try {
    auto format = prepare(db, "PRAGMA trigrams.user_version");
    const bool same_format = sqlite3_step(format.get()) == SQLITE_ROW &&
                             sqlite3_column_int(format.get(), 0) == kVerseIndexFormat;
    auto stmt = prepare(db, "SELECT dev, ino, size, mtime_ns FROM trigrams.verse_index_source");
    if (same_format && sqlite3_step(stmt.get()) == SQLITE_ROW &&
        FileIdentity{sqlite3_column_int64(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1),
                     sqlite3_column_int64(stmt.get(), 2),
                     sqlite3_column_int64(stmt.get(), 3)} == *source)
      return true;
  } catch (const std::exception&) {
  }
  detach_verse_index(db);
  return false;
}

// The result is ignored, so calling this with nothing attached has no effect.
void detach_verse_index(sqlite3* db) {
  sqlite3_exec(db, "DETACH trigrams", nullptr, nullptr, nullptr);
}

}  // namespace tolmar
