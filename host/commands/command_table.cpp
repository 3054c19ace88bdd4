/*
 * Routes a command name and its JSON arguments to the code that carries it out. Quick commands run
 * on the calling thread and leave a CommandOutcome, which dispatch sends at its end. The two
 * downloads instead hand the reply to the worker pool through start_download, and dispatch returns
 * without waiting for their answer. Exceptions thrown while arguments and paths are checked become
 * error replies, which works only while the reply has not been moved.
 */
#include "commands/command_table.hpp"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>
#include <variant>

#include "commands/command_args.hpp"
#include "commands/download_database.hpp"
#include "commands/download_job.hpp"
#include "commands/fetch_blob.hpp"
#include "commands/open_file.hpp"
#include "commands/outcome_json.hpp"
#include "commands/resolve_db_info.hpp"

namespace tolmar {
namespace {

// The last branch of dispatch takes whichever listed name the others did not, here download_audio,
// so a new entry needs its own branch or it would run as an audio download.
constexpr std::array<std::string_view, 6> kCommands = {"resolve_db_info", "fetch_blob",
                                                       "open_file",       "download_audio",
                                                       "cancel_download", "download_database"};

CommandOutcome run_resolve_db_info(const nlohmann::json& args) {
  DbInfoRequest request{string_arg(args, "initial"), bool_arg(args, "isCommon"),
                        string_arg(args, "appDbName"), string_arg(args, "commonDbName")};
  auto result = resolve_db_info(request);
  if (auto* error = std::get_if<CommandError>(&result)) return *error;
  return json_outcome(std::get<nlohmann::ordered_json>(result));
}

}  // namespace

CommandTable::CommandTable(DownloadManager& downloads, EventSink& events, CommandScope scope,
                           std::ostream& out, std::filesystem::path data_dir)
    : downloads_(downloads),
      events_(events),
      scope_(std::move(scope)),
      out_(out),
      data_dir_(std::move(data_dir)) {
  init_http_client();
}

// This body runs before the members are destroyed, so transfers are told to stop before workers_
// joins its threads; otherwise the join would wait for them to run their course.
CommandTable::~CommandTable() { downloads_.stop_all(); }

bool CommandTable::knows(std::string_view name) {
  for (const auto command : kCommands) {
    if (command == name) return true;
  }
  return false;
}

bool CommandTable::dispatch(const std::string& name, const nlohmann::json& args, Reply reply) {
  if (!knows(name)) return false;
  CommandOutcome outcome;
  try {
    if (name == "resolve_db_info") {
      outcome = run_resolve_db_info(args);
    } else if (name == "fetch_blob") {
      const auto db_path = string_arg(args, "dbPath");
      const auto image = string_arg(args, "name");
      outcome = fetch_blob(scope_.database(db_path), image, out_);
    } else if (name == "open_file") {
      outcome = open_file(scope_.kept_file(string_arg(args, "path")));
    } else if (name == "cancel_download") {
      outcome = nlohmann::json(downloads_.cancel(string_arg(args, "id")));
    } else if (name == "download_database") {
      // Checked before `reply` is moved: a refusal still answers through it.
      auto request = database_download_request(args, data_dir_);
      start_download(std::move(request), std::move(reply));
      return true;
    } else {
      // The braces are evaluated left to right, so when only `id` is given the refusal names
      // `url`, not `fileFullPath`.
      DownloadRequest request{string_arg(args, "id"), string_arg(args, "url"),
                              string_arg(args, "fileFullPath")};
      request.file_full_path = scope_.kept_file(request.file_full_path);
      // Every check is done: from here on `reply` is moved, never copied.
      start_download(std::move(request), std::move(reply));
      return true;
    }
  } catch (const std::exception& error) {
    outcome = CommandError{error.what()};
  }
  reply(std::move(outcome));
  return true;
}

void CommandTable::start_download(DownloadRequest request, Reply reply) {
  // Set here for both kinds of download, replacing the default that the request carries until now.
  request.build_kind = scope_.downloads_as;
  // Registered before the task is queued, so a cancel sent right after the call finds it, even
  // while the download still waits for a thread.
  const CancelFlag flag = downloads_.enter(request.id);
  answer_from_worker(
      workers_,
      [this, request = std::move(request), flag] {
        auto outcome = run_download(request, flag, downloads_, events_);
        // By now a failed transfer has deleted its temporary file, so a folder created for it can
        // be empty. A removal error is dropped so that the caller still gets the download's own
        // error.
        if (std::holds_alternative<CommandError>(outcome) && !request.made_folder.empty()) {
          std::error_code ignored;
          std::filesystem::remove(request.made_folder, ignored);  // only when empty
        }
        return outcome;
      },
      std::move(reply));
}

}  // namespace tolmar
