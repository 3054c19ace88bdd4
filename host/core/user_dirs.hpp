// The user's standard folders, from the XDG base and user directories.
#pragma once

#include <filesystem>
#include <optional>

namespace tolmar {

struct UserDirs {
  std::filesystem::path app_data;  // $XDG_DATA_HOME/<identifier>
  std::filesystem::path download;  // XDG_DOWNLOAD_DIR, else ~/Downloads
  std::filesystem::path audio;     // XDG_MUSIC_DIR, else ~/Music
  std::filesystem::path home;
};

// Reads the environment and ~/.config/user-dirs.dirs afresh on every call (no caching), so
// tests can point HOME and XDG_* elsewhere. Empty optional when no home folder is known.
std::optional<UserDirs> user_dirs(const char* identifier);

}  // namespace tolmar
