// `download_database`: a content database fetched from its signed address straight into its
// place in the data folder, streamed to disk and checked before it replaces the copy in use.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "commands/download_job.hpp"

namespace tolmar {

// The download for the arguments `id`, `url`, `initial` (a content locale code) and `isCommon`.
// The page names a database, never a path: the destination is where `resolve_db_info` puts it
// under `data_dir`, whose folder is created here. Throws ArgumentError for missing or mistyped
// arguments and std::runtime_error for a malformed code or an unusable folder.
DownloadRequest database_download_request(const nlohmann::json& args,
                                          const std::filesystem::path& data_dir);

}  // namespace tolmar
