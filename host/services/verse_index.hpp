// The trigram index of a language database's verses: an FTS5 table in a file beside the database,
// built in the background, that narrows a substring search to the verses holding every
// three-character piece of the text. The page still applies its LIKE test to what it narrows to,
// so hits and their order are those of the plain query; the index only makes them fast.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <optional>
#include <string>

namespace tolmar {

// The file's identity when the index was built: a replaced or rewritten database no longer
// matches it, and its index is then stale.
struct FileIdentity {
  long long dev = 0;
  long long ino = 0;
  long long size = 0;
  long long mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> file_identity(const std::string& path);

// "<database>.trigrams".
std::string verse_index_path(const std::string& database);

// True when the database has a `verses` table (a language database).
bool has_verses(sqlite3* db);

// Builds the index of `database` under a temporary name and renames it into place, unless `stop`
// was set or the database changed meanwhile. Throws on failure.
void build_verse_index(const std::string& database, const std::atomic<bool>& stop);

// Attaches the index as schema "trigrams" to `db` (the connection of `database`) when it exists
// and was built from the database as it is now, and defines trigram_match() on the connection.
// Returns whether it is attached. The connection's limit on ATTACH stays at zero for the page.
bool attach_verse_index(sqlite3* db, const std::string& database);
void detach_verse_index(sqlite3* db);

// The FTS5 query that every text matching LIKE '%text%' satisfies: each three-character piece of
// the text's runs without "%" or "_", quoted, joined by AND. Empty when no run is that long.
std::string trigram_match(const std::string& text);

}  // namespace tolmar
