// The verse index of a language database: a file beside it, built in the background, holding
// each verse's folded forms (search/text_fold.hpp) and an FTS5 trigram table over the search
// forms that narrows a substring search to the verses holding every three-character piece of
// its terms. The page still applies its LIKE test to the folded forms of what it narrows to, so
// hits and their order are those of the plain query over the folded text; the index only makes
// them fast.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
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

// The index is a convenience: it never takes a disk's last room. A build starts only with free
// space for the index, estimated from the database's size, and kVerseIndexSpare beside it, which
// it may not grow into (SQLite's page limit), however wrong the estimate. Measured with the
// folded text: 2.3 to 2.9 times the database for generated ones (2.3 for 300,000 French verses),
// 448 KiB (seven 64 KiB pages) for the 84 KiB samples, 6 times for random Chinese text; the
// estimate is three times the database and a mebibyte.
inline constexpr std::uint64_t kVerseIndexSpare = 16ull << 20;
std::uint64_t verse_index_room(std::uint64_t database_bytes);

// Free bytes for this user on the file system holding `path`; nothing when unknown.
std::optional<std::uint64_t> free_bytes_at(const std::string& path);

// A build refused, or stopped, for want of room. `needed` is the free space to wait for.
class NoRoomForVerseIndex : public std::runtime_error {
 public:
  NoRoomForVerseIndex(std::uint64_t needed, std::uint64_t free);
  std::uint64_t needed;
};

// Builds the index of `database` under a temporary name ("<index>.part", locked while it is
// written) and renames it into place, unless `stop` was set or the database changed meanwhile.
// Throws on failure, NoRoomForVerseIndex when the room is wanting; no part file stays after any
// ending but a rename. Another process building the same index is left to it.
void build_verse_index(const std::string& database, const std::atomic<bool>& stop);

// The index's format, kept in its user_version: a file of another format is not attached (and
// is built again), as one built from another version of the database is not.
inline constexpr int kVerseIndexFormat = 2;

// Attaches the index as schema "trigrams" to `db` (the connection of `database`) when it exists,
// is of this format and was built from the database as it is now. Returns whether it is
// attached. The connection's limit on ATTACH stays at zero for the page.
bool attach_verse_index(sqlite3* db, const std::string& database);
void detach_verse_index(sqlite3* db);

}  // namespace tolmar
