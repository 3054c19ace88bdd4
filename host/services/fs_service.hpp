// The file service behind the bridge. Paths come relative to a base folder (or absolute) and
// every one is handed to a guard (the bridge's file-system scope) before it is touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/user_dirs.hpp"

namespace tolmar {

enum class BaseDir { AppData, Download, Audio, Home };

// "AppData", "Download", "Audio", "Home"; nullopt for anything else.
std::optional<BaseDir> parse_base_dir(std::string_view name);
// The folder a base names, or an error text when the desktop does not know it.
std::filesystem::path base_dir_path(BaseDir base, const UserDirs& dirs);

struct FsTarget {
  std::string path;
  std::optional<BaseDir> base;
};

// Whether the guard checks the final component's link target (reads, writes) or the link
// itself (lstat, remove, rename act on the entry, not on what it points at).
enum class FollowLinks { yes, no };

// Receives an absolute path; returns the path to use or throws with the refusal text. Whole-file
// reads and writes refuse any symbolic link on the returned path, so the guard answers it with
// its links resolved (as checked).
using PathGuard =
    std::function<std::filesystem::path(const std::filesystem::path& absolute, FollowLinks)>;
using DirsProvider = std::function<std::optional<UserDirs>()>;

class FsService {
 public:
  // `program` is the running program's file: it, its folder and everything in that folder are
  // never written, renamed or removed through the service (a page that could replace the program
  // or put files beside it would run code at the next start). Empty: nothing is kept back.
  FsService(DirsProvider dirs, PathGuard guard, std::filesystem::path program = {});

  // Absolute and guarded; throws on a relative path without base or a refused path.
  std::filesystem::path resolve(const FsTarget& target,
                                FollowLinks follow = FollowLinks::yes) const;

  bool exists(const FsTarget& target) const;
  void mkdir(const FsTarget& target, bool recursive) const;
  // Regular files only: a FIFO, a device or a folder is refused at once.
  std::vector<std::uint8_t> read_file(const FsTarget& target) const;
  void write_file(const FsTarget& target, std::span<const std::uint8_t> data) const;
  std::string read_text_file(const FsTarget& target) const;
  void write_text_file(const FsTarget& target, const std::string& contents) const;
  void remove(const FsTarget& target, bool recursive) const;
  // Entries with name, isFile, isDirectory, isSymlink, sorted by name.
  nlohmann::ordered_json read_dir(const FsTarget& target) const;
  void copy_file(const FsTarget& from, const FsTarget& to) const;
  void rename(const FsTarget& from, const FsTarget& to) const;
  // size, isFile, isDirectory, isSymlink, mtime/atime (ms since the epoch), readonly, mode.
  nlohmann::ordered_json stat(const FsTarget& target) const;
  nlohmann::ordered_json lstat(const FsTarget& target) const;
  // Bytes of a file, or of everything below a folder.
  std::uintmax_t size(const FsTarget& target) const;
  void truncate(const FsTarget& target, std::uintmax_t length) const;

 private:
  // resolve() for an operation that changes the entry at the path (`what` names it in the
  // refusal); refused inside the program's folder.
  std::filesystem::path resolve_for_change(const FsTarget& target, FollowLinks follow,
                                           const char* what) const;

  DirsProvider dirs_;
  PathGuard guard_;
  std::filesystem::path program_folder_;  // real path; empty when nothing is kept back
};

}  // namespace tolmar
