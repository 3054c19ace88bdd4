/*
 * Builds the JSON records that describe a download and derives the name of its temporary file. The
 * three public record functions differ only in the figures they pass to make_record, which sets
 * the key order and turns non-finite figures into null.
 */
#include "commands/progress_record.hpp"

#include <cmath>

namespace tolmar {
namespace {

constexpr double kMebibyte = 1048576.0;

nlohmann::ordered_json number_or_null(double value) {
  return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json make_record(const std::string& id, const std::string& file_path,
                                   double percent, double downloaded_mb, double total_mb,
                                   DownloadStatus status) {
  nlohmann::ordered_json record;
  record["id"] = id;
  record["file_path"] = file_path;
  record["percent"] = number_or_null(percent);
  record["downloaded_mb"] = number_or_null(downloaded_mb);
  record["total_mb"] = number_or_null(total_mb);
  record["status"] = status_text(status);
  return record;
}

}  // namespace

const char* status_text(DownloadStatus status) {
  switch (status) {
    case DownloadStatus::Downloading:
      return "Downloading";
    case DownloadStatus::Completed:
      return "Completed";
    case DownloadStatus::Cancelled:
      return "Cancelled";
    case DownloadStatus::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enumerators.
  return "Failed";
}

nlohmann::ordered_json progress_record(const std::string& id, const std::string& file_path,
                                       std::uint64_t received, std::uint64_t total,
                                       DownloadStatus status) {
  // Dividing as doubles keeps a total of 0 harmless: 2000 / 0 is infinity and 0 / 0 is NaN, and
  // both become null. With 1000 of 4000 bytes the percent is 25.
  const double got = static_cast<double>(received);
  const double all = static_cast<double>(total);
  return make_record(id, file_path, got / all * 100.0, got / kMebibyte, all / kMebibyte, status);
}

nlohmann::ordered_json failed_record(const std::string& id, const std::string& file_path) {
  return make_record(id, file_path, 0.0, 0.0, 0.0, DownloadStatus::Failed);
}

nlohmann::ordered_json completed_record(const std::string& id, const std::string& file_path,
                                        std::uint64_t total) {
  // Percent is passed as 100 rather than computed, so an undeclared total of 0 still gives 100,
  // beside sizes of 0.
  const double total_mb = static_cast<double>(total) / kMebibyte;
  return make_record(id, file_path, 100.0, total_mb, total_mb, DownloadStatus::Completed);
}

std::filesystem::path temporary_path_for(const std::filesystem::path& destination) {
  std::filesystem::path temporary = destination;
  // Replacing the extension of "a.tmp" would give "a.tmp" again, so it becomes "a.tmp.tmp";
  // "a.mp3" becomes "a.tmp".
  if (destination.extension() == ".tmp") {
    temporary += ".tmp";
  } else {
    temporary.replace_extension("tmp");
  }
  return temporary;
}

}  // namespace tolmar
