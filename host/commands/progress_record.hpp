// The payload of `download_progress` and the result of `download_audio`, and the name of the
// file a download writes into before it takes its final name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace tolmar {

enum class DownloadStatus { Downloading, Completed, Cancelled, Failed };

const char* status_text(DownloadStatus status);

// Keys in the order id, file_path, percent, downloaded_mb, total_mb, status. Figures are
// unrounded; a percent that is not finite (no declared length) is null.
nlohmann::ordered_json progress_record(const std::string& id, const std::string& file_path,
                                       std::uint64_t received, std::uint64_t total,
                                       DownloadStatus status);

// The record of a download refused by the server: every figure 0.
nlohmann::ordered_json failed_record(const std::string& id, const std::string& file_path);

// The end-of-download record: percent 100, downloaded_mb = total_mb = total in MiB.
nlohmann::ordered_json completed_record(const std::string& id, const std::string& file_path,
                                        std::uint64_t total);

// The destination with its extension replaced by "tmp" (added when there is none). A
// destination that already ends in .tmp gets a second one, so the download never writes
// into the file it is meant to replace.
std::filesystem::path temporary_path_for(const std::filesystem::path& destination);

}  // namespace tolmar
