#include "bridge/fs_scope.hpp"

#include <stdexcept>

#include "user_store/store_file.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

// Components of `path` below `root`, or -1 when it is not at or below it.
long depth_below(const fs::path& root, const fs::path& path) {
  auto r = root.begin(), p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // trailing separator of the root
    if (p == path.end() || *r != *p) return -1;
  }
  long depth = 0;
  for (; p != path.end(); ++p)
    if (!p->empty()) ++depth;
  return depth;
}

fs::path normal(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Symbolic links resolved; for a path that does not exist yet, those of its deepest existing
// parent. With FollowLinks::no the last component itself is kept as it is.
fs::path resolved(const fs::path& path, FollowLinks follow) {
  if (follow == FollowLinks::no && path.has_parent_path() && path != path.root_path())
    return normal(fs::weakly_canonical(path.parent_path()) / path.filename());
  return normal(fs::weakly_canonical(path));
}

void add_rule(std::vector<ScopeRule>& rules, const fs::path& root, ScopeMatch match) {
  if (root.empty() || !root.is_absolute()) return;
  rules.push_back({normal(root), match});
  // The same folder reached through its real path (e.g. a home behind a symbolic link).
  std::error_code ec;
  const auto real = fs::weakly_canonical(root, ec);
  if (!ec && normal(real) != normal(root)) rules.push_back({normal(real), match});
}

// The path with each NUL written as "\0": a C string would end at the first one.
std::string nul_shown(std::string text) {
  for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at + 2))
    text.replace(at, 1, "\\0");
  return text;
}

}  // namespace

bool scope_matches(const std::vector<ScopeRule>& rules, const fs::path& path) {
  for (const auto& rule : rules) {
    const long depth = depth_below(rule.root, path);
    if (depth < 0) continue;
    switch (rule.match) {
      case ScopeMatch::itself:
        if (depth == 0) return true;
        break;
      case ScopeMatch::children:
        if (depth == 1) return true;
        break;
      case ScopeMatch::below:
        if (depth >= 1) return true;
        break;
    }
  }
  return false;
}

std::vector<ScopeRule> FsScope::standard_rules(const UserDirs& dirs) {
  std::vector<ScopeRule> rules;
  const auto add = [&](const fs::path& root, ScopeMatch match) { add_rule(rules, root, match); };
  add(dirs.download, ScopeMatch::itself);
  add(dirs.download, ScopeMatch::children);
  add(dirs.download, ScopeMatch::below);
  add(dirs.app_data, ScopeMatch::below);
  add(dirs.audio, ScopeMatch::below);
  add(dirs.home, ScopeMatch::below);
  return rules;
}

std::vector<ScopeRule> FsScope::download_rules(const UserDirs& dirs) {
  std::vector<ScopeRule> rules;
  add_rule(rules, dirs.download, ScopeMatch::below);
  return rules;
}

std::vector<ScopeRule> FsScope::data_rules(const UserDirs& dirs) {
  std::vector<ScopeRule> rules;
  add_rule(rules, dirs.app_data, ScopeMatch::below);
  return rules;
}

FsScope::FsScope(const char* identifier, Rules rules, std::string area)
    : identifier_(identifier), rules_(rules), area_(std::move(area)) {}

std::variant<fs::path, std::string> FsScope::check(const fs::path& path, FollowLinks follow) const {
  // The system reads a path only up to its first NUL: what it opened would not be what was checked.
  if (path.native().find('\0') != std::string::npos)
    return "path " + nul_shown(path.string()) + " refused: it contains a NUL character";
  if (!path.is_absolute()) return "path " + path.string() + " refused: it is not absolute";
  const auto dirs = user_dirs(identifier_.c_str());
  if (!dirs) return "path " + path.string() + " refused: the home folder is unknown";
  const auto rules = rules_(*dirs);

  const fs::path lexical = normal(path);
  if (!scope_matches(rules, lexical)) return "path " + path.string() + " refused: outside " + area_;
  // The user store is changed only through its own operations, each a transaction. The folder
  // itself stays listable: the page's scan of the data folder for languages reads every folder.
  const fs::path store = normal(user_store::user_store_folder(*dirs));
  const auto in_store = [&](const fs::path& p) { return depth_below(store, p) >= 1; };
  const std::string kept_by_host = " refused: the user store's folder is the host's alone";
  if (in_store(lexical)) return "path " + path.string() + kept_by_host;

  fs::path real;
  try {
    real = resolved(lexical, follow);
  } catch (const fs::filesystem_error& e) {
    return "path " + path.string() + " refused: its links cannot be resolved (" +
           e.code().message() + ")";
  }
  if (!scope_matches(rules, real))
    return "path " + path.string() + " refused: a symbolic link leads outside " + area_ + " (to " +
           real.string() + ")";
  if (in_store(real)) return "path " + path.string() + kept_by_host;
  return real;
}

std::optional<std::string> FsScope::refusal(const fs::path& path, FollowLinks follow) const {
  auto checked = check(path, follow);
  if (auto* why = std::get_if<std::string>(&checked)) return std::move(*why);
  return std::nullopt;
}

fs::path FsScope::admit(const fs::path& path, FollowLinks follow) const {
  if (auto why = refusal(path, follow)) throw std::runtime_error(*why);
  return normal(path);
}

fs::path FsScope::admit_resolved(const fs::path& path, FollowLinks follow) const {
  auto checked = check(path, follow);
  if (auto* why = std::get_if<std::string>(&checked)) throw std::runtime_error(*why);
  return std::get<fs::path>(std::move(checked));
}

}  // namespace tolmar
