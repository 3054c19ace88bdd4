// Maps the path of a media request onto a regular file inside the Downloads folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolmar {

enum class LookupStatus { found, not_found, forbidden };

struct FileLookup {
  LookupStatus status = LookupStatus::not_found;
  std::filesystem::path file;  // canonical, set when found
};

// `relative` is the still-encoded part of the address after the token. The result is a regular
// file whose real path (symbolic links resolved) lies inside `downloads`; absolute paths, ".."
// segments, links that lead out and anything but regular files are refused.
FileLookup find_download_file(const std::filesystem::path& downloads, std::string_view relative);

}  // namespace tolmar
