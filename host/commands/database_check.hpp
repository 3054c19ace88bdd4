// Whether a downloaded file is a content database fit to replace the one in use.
#pragma once

#include <filesystem>
#include <string>

namespace tolmar {

// Empty when `file` starts with the SQLite header and passes `PRAGMA quick_check`; otherwise
// SQLite's own account of what is wrong ("file is not a database", the first line of the check).
// Opens the file read-only and immutable, so the check leaves nothing beside it.
std::string database_file_problem(const std::filesystem::path& file);

}  // namespace tolmar
