/*
 * Builds the request for a database download from the page's arguments: resolve_db_info supplies
 * the folder and file name, and the check attached here runs on the finished temporary file before
 * it is renamed.
 */
#include "commands/download_database.hpp"

#include <stdexcept>
#include <system_error>
#include <variant>

#include "commands/command_args.hpp"
#include "commands/database_check.hpp"
#include "commands/resolve_db_info.hpp"

namespace tolmar {

DownloadRequest database_download_request(const nlohmann::json& args,
                                          const std::filesystem::path& data_dir) {
  DownloadRequest request{string_arg(args, "id"), string_arg(args, "url"), {}};
  const DbInfoRequest which{string_arg(args, "initial"), bool_arg(args, "isCommon"), "vigil9q4x",
                            "common"};
  if (data_dir.empty()) throw std::runtime_error("the data folder is unknown");
  const auto info = resolve_db_info(which);
  if (const auto* error = std::get_if<CommandError>(&info))
    throw std::runtime_error(error->message);
  const auto& record = std::get<nlohmann::ordered_json>(info);

  std::error_code ec;
  const auto folder = data_dir / record["subdir"].get<std::string>();
  // True only when a directory was actually created: a folder that already existed leaves
  // made_folder empty, so a failed download does not try to remove it.
  if (std::filesystem::create_directories(folder, ec)) request.made_folder = folder;
  if (ec) throw std::runtime_error(ec.message());
  request.file_full_path = (data_dir / record["dbpath"].get<std::string>()).string();
  request.require_length = true;
  const auto kind = which.is_common ? DatabaseKind::common : DatabaseKind::language;
  // Called on a worker thread after this function has returned, so it keeps its own copy of
  // `kind`.
  request.check = [kind](const std::filesystem::path& file) {
    return database_file_problem(file, kind);
  };
  return request;
}

}  // namespace tolmar
