// The host commands the page may call by name, with their arguments checked before they run.
#pragma once

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "commands/download_job.hpp"
#include "commands/download_manager.hpp"
#include "commands/worker_threads.hpp"
#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"

namespace tolmar {

class CommandTable {
 public:
  // `downloads` and `events` must outlive the table; `out` receives the commands' output lines.
  // `data_dir` is where `download_database` puts databases (refused while empty).
  CommandTable(DownloadManager& downloads, EventSink& events, std::ostream& out = std::cout,
               std::filesystem::path data_dir = {});
  // Stops every running download and waits for its thread.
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
  std::ostream& out_;
  const std::filesystem::path data_dir_;
  WorkerThreads workers_;  // last member: joined before anything above goes away
};

}  // namespace tolmar
