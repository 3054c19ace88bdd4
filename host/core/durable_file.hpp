// Whole-file copies that survive a crash or power cut: write beside, flush, rename, flush folder.
// (core/atomic_write.hpp writes bytes the same way.)
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace tolmar {

// Copies `source` over `target` (content and permission bits) the same way.
std::error_code copy_file_durably(const std::filesystem::path& source,
                                  const std::filesystem::path& target);

// Flushes a folder's entries, so a rename in it is on disk.
std::error_code sync_directory(const std::filesystem::path& folder);

}  // namespace tolmar
