// The host commands the page may call by name, with their arguments checked before they run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "commands/download_job.hpp"
#include "commands/download_manager.hpp"
#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"
#include "core/worker_pool.hpp"

namespace tolmar {

// Where the commands may reach. Each guard turns a path from the page into the path to use, or
// throws with the refusal; the application confines kept files to the Downloads folder and
// databases to the data folder.
using PathConfinement = std::function<std::filesystem::path(const std::filesystem::path&)>;
struct CommandScope {
  PathConfinement kept_file;                    // download_audio's destination, open_file's file
  PathConfinement database;                     // fetch_blob's database
  BuildKind downloads_as = BuildKind::release;  // which addresses downloads fetch (fetch_rule.hpp)
};

class CommandTable {
 public:
  // Downloads running at once; more wait for a free thread.
  static constexpr std::size_t kDownloadThreads = 4;

  // `downloads` and `events` must outlive the table; `out` receives the commands' output lines.
  CommandTable(DownloadManager& downloads, EventSink& events, CommandScope scope,
               std::ostream& out = std::cout, std::filesystem::path data_dir = {});
  // `data_dir` is where `download_database` puts databases (refused while empty).
  // Stops every running download and waits for its thread; waiting ones never start.
  ~CommandTable();
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  static bool knows(std::string_view name);

  // Runs the command `name` with its JSON arguments; false (and `reply` untouched) when the name
  // is not a command. Called on the main thread. Synchronous commands and refused arguments are
  // answered before this returns; the downloads answer later, on the main thread.
  bool dispatch(const std::string& name, const nlohmann::json& args, Reply reply);

 private:
  void start_download(DownloadRequest request, Reply reply);

  DownloadManager& downloads_;
  EventSink& events_;
  CommandScope scope_;
  std::ostream& out_;
  const std::filesystem::path data_dir_;
  WorkerPool workers_{kDownloadThreads};  // last member: joined before anything above goes away
};

}  // namespace tolmar
