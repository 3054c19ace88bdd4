// Reads one sermon image (a BLOB of `image_sermons`) from a content database.
#pragma once

#include <ostream>
#include <string>

#include "core/command_outcome.hpp"

namespace tolmar {

// Opens its own read-only connection for the call (never creating the file; the caller confines
// `db_path` to the data folder), returns the bytes as Bytes and writes "Fetched blob for NAME: N
// bytes" to `out`; on any failure returns SQLite's error text and writes nothing.
CommandOutcome fetch_blob(const std::string& db_path, const std::string& name, std::ostream& out);

}  // namespace tolmar
