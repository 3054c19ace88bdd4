/*
 * Works on path text alone, except that resolve() also asks for the working folder. Apart from
 * is_absolute(), the functions go through without_trailing_separator(), so "a/b/", "a/./b" and
 * "a/b" are treated alike.
 */
#include "services/path_service.hpp"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tolmar::paths {
namespace {

// Normalising can leave a separator at the end, as "a/b/.." becomes "a/"; the loop cuts it but
// spares the root "/". A ".." is dropped by text alone, without regard to links.
fs::path without_trailing_separator(fs::path path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text.empty() ? fs::path(".") : fs::path(text);
}

}  // namespace

std::string normalize(const std::string& path) { return without_trailing_separator(path).string(); }

std::string join(const std::vector<std::string>& parts) {
  fs::path out;
  for (const auto& part : parts) out /= part;
  return without_trailing_separator(out).string();
}

std::string resolve(const std::vector<std::string>& parts) {
  fs::path out = fs::current_path();
  for (const auto& part : parts) out /= part;
  return without_trailing_separator(out).string();
}

std::string basename(const std::string& path, const std::optional<std::string>& ext) {
  std::string name = without_trailing_separator(path).filename().string();
  if (name.empty() || name == "." || name == "..")
    throw std::runtime_error("path \"" + path + "\" has no base name");
  // A name equal to the extension stays whole: ".txt" without ".txt" remains ".txt", while "a.txt"
  // becomes "a".
  if (ext && !ext->empty() && name.size() > ext->size() &&
      name.compare(name.size() - ext->size(), ext->size(), *ext) == 0)
    name.resize(name.size() - ext->size());
  return name;
}

std::string dirname(const std::string& path) {
  const fs::path normal = without_trailing_separator(path);
  if (normal == "/" || normal == ".")
    throw std::runtime_error("path \"" + path + "\" has no parent folder");
  const fs::path parent = normal.parent_path();
  // A single name such as "a" has an empty parent, given as ".".
  return parent.empty() ? "." : parent.string();
}

std::string extname(const std::string& path) {
  const std::string ext = without_trailing_separator(path).filename().extension().string();
  // ".bashrc" has no extension and "a." only a dot, so both throw; "a.tar.gz" gives "gz".
  if (ext.size() < 2) throw std::runtime_error("path \"" + path + "\" has no extension");
  return ext.substr(1);
}

bool is_absolute(const std::string& path) { return fs::path(path).is_absolute(); }

std::string resolve_directory(BaseDir base, const UserDirs& dirs) {
  return without_trailing_separator(base_dir_path(base, dirs)).string();
}

}  // namespace tolmar::paths
