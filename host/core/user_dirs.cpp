/*
 * Builds the user's folders from the environment, with the home folder as the base of the
 * fallbacks. For downloads and music an environment variable wins, then the entry in
 * user-dirs.dirs, then a fixed name under home.
 */
#include "core/user_dirs.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace tolmar {
namespace {

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// One entry of user-dirs.dirs: KEY="$HOME/Folder" or KEY="/absolute".
std::optional<fs::path> user_dir_from_file(const fs::path& config, const std::string& key,
                                           const fs::path& home) {
  // If the file cannot be opened, the loop reads nothing and the caller's fallback applies.
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // For "$HOME/Musik" substr(5) leaves "/Musik". relative_path drops its slash, since joining an
    // absolute path would discard `home`.
    if (value.rfind("$HOME", 0) == 0) return home / fs::path(value.substr(5)).relative_path();
    if (!value.empty() && value.front() == '/') return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<UserDirs> user_dirs(const char* identifier) {
  const auto home_env = env("HOME");
  if (!home_env) return std::nullopt;
  const fs::path home(*home_env);
  const fs::path data_home = env("XDG_DATA_HOME").value_or((home / ".local/share").string());
  const fs::path config_home = env("XDG_CONFIG_HOME").value_or((home / ".config").string());

  auto special = [&](const char* key, const char* fallback) {
    if (auto value = env(key)) return fs::path(*value);
    return user_dir_from_file(config_home, key, home).value_or(home / fallback);
  };

  return UserDirs{
      .app_data = data_home / identifier,
      .download = special("XDG_DOWNLOAD_DIR", "Downloads"),
      .audio = special("XDG_MUSIC_DIR", "Music"),
      .home = home,
  };
}

}  // namespace tolmar
