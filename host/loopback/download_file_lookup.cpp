/*
 * Decodes the requested path and refuses absolute and ".." forms before touching the disk. Folder
 * and file are then both resolved to real paths and compared. A failed decode or resolve gives
 * not_found.
 */
#include "loopback/download_file_lookup.hpp"

#include <algorithm>
#include <system_error>

#include "core/uri_unescape.hpp"

namespace tolmar {
namespace fs = std::filesystem;
namespace {

// Compares whole path components, so /a/down does not contain /a/down2/x, as a string prefix test
// would claim.
bool inside(const fs::path& root, const fs::path& candidate) {
  const auto [root_end, ignored] =
      std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  return root_end == root.end();
}

}  // namespace

FileLookup find_download_file(const fs::path& downloads, std::string_view relative) {
  const auto decoded = uri_unescape(relative);
  if (!decoded || decoded->empty()) return {LookupStatus::not_found, {}};

  const fs::path asked(*decoded);
  if (asked.is_absolute()) return {LookupStatus::forbidden, {}};
  for (const auto& part : asked) {
    if (part == "..") return {LookupStatus::forbidden, {}};
  }

  std::error_code ec;
  const fs::path root = fs::canonical(downloads, ec);
  if (ec) return {LookupStatus::not_found, {}};
  // An absolute `asked` would replace the root in this join, hence the earlier check.
  const fs::path real = fs::canonical(root / asked, ec);
  if (ec) return {LookupStatus::not_found, {}};
  if (!inside(root, real)) return {LookupStatus::forbidden, {}};
  if (!fs::is_regular_file(real, ec)) return {LookupStatus::forbidden, {}};
  return {LookupStatus::found, real};
}

}  // namespace tolmar
