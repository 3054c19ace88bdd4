// Content types of the files kept under the Downloads tree.
#pragma once

#include <filesystem>
#include <string_view>

namespace tolmar {

// By extension, case-insensitive; "application/octet-stream" when unknown.
std::string_view media_type_for(const std::filesystem::path& file);

}  // namespace tolmar
