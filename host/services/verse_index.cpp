#include "services/verse_index.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/durable_file.hpp"
#include "core/sqlite_handles.hpp"
#include "core/unique_fd.hpp"

namespace tolmar {
namespace {

constexpr const char* kSchema = "trigrams";

void exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const SqliteText owned(err);
  const std::string message = err ? err : sqlite3_errstr(rc);
  if (rc != SQLITE_OK) throw std::runtime_error(message);
}

SqliteStmt prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  return SqliteStmt(raw);
}

// A read-only URI for ATTACH: the path's URI-special characters escaped.
std::string read_only_uri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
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
  auto stmt = prepare(db, std::string("ATTACH ? AS ") + schema);
  const auto uri = read_only_uri(path);
  sqlite3_bind_text(stmt.get(), 1, uri.c_str(), static_cast<int>(uri.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

void trigram_match_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const auto query =
      trigram_match(text ? std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0])))
                         : std::string());
  if (query.empty())
    sqlite3_result_null(ctx);
  else
    sqlite3_result_text(ctx, query.c_str(), static_cast<int>(query.size()), SQLITE_TRANSIENT);
}

long long page_size(sqlite3* db) {
  auto stmt = prepare(db, "PRAGMA page_size");
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
  return sqlite3_column_int64(stmt.get(), 0);
}

// The index's tables in `db`, from the verses of `database`, and where they came from.
void fill_index(sqlite3* db, const std::string& database, const FileIdentity& source) {
  attach(db, database, "source");
  exec(db,
       "CREATE TABLE verse_index_source(dev INTEGER, ino INTEGER, size INTEGER, mtime_ns "
       "INTEGER);"
       // Contentless, without positions: the index only narrows, the page's LIKE decides.
       "CREATE VIRTUAL TABLE verse_trigrams USING fts5(body, content='', detail=none, "
       "tokenize='trigram');"
       "INSERT INTO verse_trigrams(rowid, body) SELECT id, coalesce(title, '') || char(10) || "
       "coalesce(content, '') FROM source.verses;"
       "INSERT INTO verse_trigrams(verse_trigrams) VALUES('optimize');"
       "DETACH source;");
  auto stmt = prepare(db, "INSERT INTO verse_index_source VALUES(?, ?, ?, ?)");
  sqlite3_bind_int64(stmt.get(), 1, source.dev);
  sqlite3_bind_int64(stmt.get(), 2, source.ino);
  sqlite3_bind_int64(stmt.get(), 3, source.size);
  sqlite3_bind_int64(stmt.get(), 4, source.mtime_ns);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

std::string mebibytes(std::uint64_t bytes) {
  return std::to_string((bytes + (1u << 19)) >> 20) + " MiB";
}

// The index's file while it is built: locked, so that the start-up sweep of another copy of the
// program leaves it alone, and removed on every way out but the rename into place.
class PartFile {
 public:
  explicit PartFile(std::string path) : path_(std::move(path)) {
    fd_.reset(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!fd_.valid()) throw std::runtime_error("unable to create " + path_);
    int rc;
    while ((rc = ::flock(fd_.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
      fd_.reset(-1);
      return;  // another process builds it
    }
    owned_ = true;
    // What a killed build left is started over.
    if (::ftruncate(fd_.get(), 0) != 0) throw std::runtime_error("unable to empty " + path_);
  }
  ~PartFile() {
    if (!owned_) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool owned() const { return owned_; }
  const std::string& path() const { return path_; }
  void rename_to(const std::string& target) {
    std::filesystem::rename(path_, target);
    owned_ = false;
  }

 private:
  std::string path_;
  UniqueFd fd_;  // outlives SQLite's own descriptor of the file: closing it drops no lock of its
  bool owned_ = false;
};

}  // namespace

NoRoomForVerseIndex::NoRoomForVerseIndex(std::uint64_t needed_bytes, std::uint64_t free)
    : std::runtime_error("no room for the verse index: it needs " + mebibytes(needed_bytes) +
                         " free, there are " + mebibytes(free)),
      needed(needed_bytes) {}

std::uint64_t verse_index_room(std::uint64_t database_bytes) {
  return 2 * database_bytes + (1u << 20);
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

std::string trigram_match(const std::string& text) {
  // Characters as byte ranges of the UTF-8 text, split into runs at the LIKE wildcards.
  std::vector<std::vector<std::string>> runs(1);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string ch = text.substr(i, end - i);
    if (ch == "%" || ch == "_")
      runs.emplace_back();
    else
      runs.back().push_back(ch);
    i = end;
  }
  std::set<std::string> seen;
  std::string query;
  for (const auto& run : runs) {
    for (std::size_t i = 0; i + 3 <= run.size(); ++i) {
      std::string piece = run[i] + run[i + 1] + run[i + 2];
      if (!seen.insert(piece).second) continue;
      std::string quoted = "\"";
      for (const char c : piece) {
        if (c == '"') quoted += '"';
        quoted += c;
      }
      quoted += '"';
      if (!query.empty()) query += " AND ";
      query += quoted;
    }
  }
  return query;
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
      // The spare stays free even when the estimate was short: the file may not grow into it.
      if (free) {
        exec(db.get(), "PRAGMA max_page_count = " +
                           std::to_string((*free - kVerseIndexSpare) / page_size(db.get())));
      }
      fill_index(db.get(), database, *source);
    } catch (const std::exception&) {
      if (sqlite3_errcode(db.get()) == SQLITE_FULL && !stop.load()) {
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
  sqlite3_create_function(db, "trigram_match", 1,
                          SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                          trigram_match_function, nullptr, nullptr);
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
    auto stmt = prepare(db, "SELECT dev, ino, size, mtime_ns FROM trigrams.verse_index_source");
    if (sqlite3_step(stmt.get()) == SQLITE_ROW &&
        FileIdentity{sqlite3_column_int64(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1),
                     sqlite3_column_int64(stmt.get(), 2),
                     sqlite3_column_int64(stmt.get(), 3)} == *source)
      return true;
  } catch (const std::exception&) {
  }
  detach_verse_index(db);
  return false;
}

void detach_verse_index(sqlite3* db) {
  sqlite3_exec(db, "DETACH trigrams", nullptr, nullptr, nullptr);
}

}  // namespace tolmar
