// Opening the user store's file: a file that is there but no sound database (not SQLite, or
// failing quick_check) is moved aside under a dated name with its -wal and -shm, never emptied in
// place, and a new store is started; a busy or unreadable one is left alone and the open fails.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/sqlite_handles.hpp"
#include "core/user_dirs.hpp"
#include "user_store/migrations.hpp"

namespace tolmar::user_store {

inline constexpr const char* kStoreFile = "user-store.sqlite";
// How long a call waits for another writer to let go of the file.
inline constexpr std::chrono::milliseconds kBusyTimeout{5000};

// <data dir>/user: beside the language databases, never among them (those are *.db files). The
// host alone reaches into it; the page's file and SQL operations are refused there.
inline std::filesystem::path user_store_folder(const UserDirs& dirs) {
  return dirs.app_data / "user";
}

struct OpenedFile {
  SqliteDb db;
  // The name the broken store now has, in the same folder.
  std::optional<std::string> moved_aside;
};

// `dir` is created when missing. The connection is in WAL mode, synchronous NORMAL, with
// kBusyTimeout and every step of `steps` taken.
OpenedFile open_store_file(const std::filesystem::path& dir,
                           std::chrono::system_clock::time_point now,
                           Steps steps = user_store_schema::kSteps);

// "user-store.corrupt-YYYYMMDD-HHMMSS.sqlite" in local time, with "-2", "-3"… when taken.
std::string aside_name(const std::filesystem::path& dir, std::chrono::system_clock::time_point now);

}  // namespace tolmar::user_store
