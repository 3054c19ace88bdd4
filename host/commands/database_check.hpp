// Whether a downloaded file is a content database fit to replace the one in use.
#pragma once

#include <filesystem>
#include <string>

namespace tolmar {

enum class DatabaseKind { language, common };

// Empty when `file` is a sound SQLite database of that kind; otherwise what is wrong, in the
// order the checks run:
// - no SQLite header, or damage `PRAGMA quick_check` finds: SQLite's own account ("file is not
//   a database", the first line of the check);
// - a table or column of the installed schema missing ("no table sermons", "no column
//   verses.content");
// - text that is not UTF-8 in a table of the schema ("text that is not UTF-8 in verses.content");
// - a language database without one active sermon that has a whole number and a title ("no
//   sermon that can be shown"). Other bad values are not refused: each costs only its own row.
// Opens the file read-only and immutable, so the check leaves nothing beside it.
std::string database_file_problem(const std::filesystem::path& file, DatabaseKind kind);

}  // namespace tolmar
