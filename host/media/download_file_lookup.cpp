/*
 * Resolves an encoded request path to a real file under a root folder, in two stages. The text is
 * decoded once and judged as a path, then the disk resolves its links and the result is compared
 * with the root again.
 */
#include "media/download_file_lookup.hpp"

#include <algorithm>
#include <system_error>

namespace tolmar {
namespace fs = std::filesystem;
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares whole path components, so with root /a/Down the path /a/Down2/x is outside, though its
// text starts the same. Both paths must be canonical.
bool inside(const fs::path& root, const fs::path& candidate) {
  const auto [root_end, ignored] =
      std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  return root_end == root.end();
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      out.push_back(encoded[i]);
      continue;
    }
    // Both digits must be present: in "a%2" the sign is at index 1, and 1 + 2 reaches the size of
    // 3.
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = hex_value(encoded[i + 1]);
    const int low = hex_value(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char c = static_cast<char>(high * 16 + low);
    if (c == '\0') return std::nullopt;
    out.push_back(c);
    i += 2;
  }
  return out;
}

FileLookup find_download_file(const fs::path& downloads, std::string_view relative) {
  const auto decoded = percent_decode(relative);
  if (!decoded || decoded->empty()) return {LookupStatus::not_found, {}};

  const fs::path asked(*decoded);
  if (asked.is_absolute()) return {LookupStatus::forbidden, {}};
  for (const auto& part : asked) {
    if (part == "..") return {LookupStatus::forbidden, {}};
  }

  std::error_code ec;
  const fs::path root = fs::canonical(downloads, ec);
  if (ec) return {LookupStatus::not_found, {}};
  // Needs an existing target, so a missing file or a dangling link ends as not_found here, before
  // the containment check.
  const fs::path real = fs::canonical(root / asked, ec);
  if (ec) return {LookupStatus::not_found, {}};
  if (!inside(root, real)) return {LookupStatus::forbidden, {}};
  // A folder, including the root itself when asked for as ".", ends here.
  if (!fs::is_regular_file(real, ec)) return {LookupStatus::forbidden, {}};
  return {LookupStatus::found, real};
}

}  // namespace tolmar
