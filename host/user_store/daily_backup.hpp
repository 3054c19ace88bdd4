// A copy of the user store once a day, taken when it opens: backups/user-store-YYYY-MM-DD.sqlite
// (local date), written under a part name, flushed and renamed into place, so a copy under its
// real name is always whole. The last seven days' copies are kept.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace tolmar::user_store {

inline constexpr std::size_t kBackupsKept = 7;

// Copies `db` into `folder` unless today's copy is there; then removes the oldest dated copies
// beyond `keep`, and part files a killed run left (over a day old). Throws on failure; the store
// itself is never touched.
void back_up_daily(sqlite3* db, const std::filesystem::path& folder,
                   std::chrono::system_clock::time_point now, std::size_t keep = kBackupsKept);

// The dated copies in `folder`, oldest first.
std::vector<std::filesystem::path> dated_backups(const std::filesystem::path& folder);

}  // namespace tolmar::user_store
