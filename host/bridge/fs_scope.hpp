// The file-system scope: the folders the page may reach through the file service.
//   $DOWNLOAD, $DOWNLOAD/*, $DOWNLOAD/**, $APPDATA/**, $AUDIO/**, $HOME/**
// A path is checked twice: lexically normalised (so ".." cannot climb out) and with its
// symbolic links resolved (so a link inside the scope cannot point outside it).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/user_dirs.hpp"
#include "services/fs_service.hpp"

namespace tolmar {

enum class ScopeMatch {
  itself,    // the folder itself
  children,  // its direct entries ("/*")
  below,     // anything below it, at any depth ("/**")
};

struct ScopeRule {
  std::filesystem::path root;
  ScopeMatch match;
};

// Whether `path` (absolute, normal) matches one of `rules`; pure, no file-system access.
bool scope_matches(const std::vector<ScopeRule>& rules, const std::filesystem::path& path);

class FsScope {
 public:
  using Rules = std::vector<ScopeRule> (*)(const UserDirs&);

  // The application's patterns over the given folders.
  static std::vector<ScopeRule> standard_rules(const UserDirs& dirs);
  // Narrower scopes for the host commands: anything below the Downloads folder (kept files), and
  // anything below the data folder (databases).
  static std::vector<ScopeRule> download_rules(const UserDirs& dirs);
  static std::vector<ScopeRule> data_rules(const UserDirs& dirs);

  // `area` names the scope in refusals.
  explicit FsScope(const char* identifier, Rules rules = standard_rules,
                   std::string area = "the folders the application may use");

  // The normalised absolute path when admitted; otherwise the refusal text naming the path and
  // the reason, as the error of a std::runtime_error.
  std::filesystem::path admit(const std::filesystem::path& path, FollowLinks follow) const;
  // The same check, answering the path as it was checked: its links resolved (with
  // FollowLinks::no, all but the last). The file service works on that path and refuses any link
  // found on it later (PathLinks::refused), so a link swapped in after the check leads nowhere.
  std::filesystem::path admit_resolved(const std::filesystem::path& path, FollowLinks follow) const;
  std::optional<std::string> refusal(const std::filesystem::path& path,
                                     FollowLinks follow = FollowLinks::yes) const;

 private:
  std::variant<std::filesystem::path, std::string> check(const std::filesystem::path& path,
                                                         FollowLinks follow) const;

  std::string identifier_;
  Rules rules_;
  std::string area_;
};

}  // namespace tolmar
