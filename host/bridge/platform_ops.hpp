// The one entry for platform operations from the page ("plugin:sql|select", …): permission
// check, then the operation's handler from the table (bridge/platform_op_table.cpp), which checks
// the arguments and calls the service. Long work (SQL queries, updates) runs on workers
// and answers later; everything else answers before handle() returns.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bridge/fs_scope.hpp"
#include "bridge/permissions.hpp"
#include "config/config.hpp"
#include "core/command_outcome.hpp"
#include "core/event_sink.hpp"
#include "core/worker_pool.hpp"
#include "services/event_registry.hpp"
#include "services/fs_service.hpp"
#include "services/process_control.hpp"
#include "services/sql_service.hpp"
#include "services/updater.hpp"
#include "services/url_opener.hpp"
#include "user_store/user_store_service.hpp"

namespace tolmar {

// The services behind the operations; owned by whoever builds the application (or a test).
struct PlatformServices {
  SqlService& sql;
  FsService& fs;
  UrlOpener& opener;
  ProcessControl& process;
  EventRegistry& events;
  Updater& updater;
  DirsProvider dirs;
  EventSink& sink;  // carries the updater's download events
  user_store::UserStoreService& user;
};

class PlatformOps {
 public:
  explicit PlatformOps(PlatformServices services,
                       PermissionSet permissions = PermissionSet::standard());
  // Cancels an update in flight, so closing never waits for a download to end.
  ~PlatformOps();
  PlatformOps(const PlatformOps&) = delete;
  PlatformOps& operator=(const PlatformOps&) = delete;

  // `reply` is called exactly once, on the main thread (synchronously for quick operations).
  void handle(const std::string& op, const nlohmann::json& args, std::optional<Bytes> body,
              Reply reply);

  // Name of the event that carries download_and_install progress unless the call names another.
  static constexpr const char* kUpdateEvent = "update_download_progress";

 private:
  PlatformServices s_;
  PermissionSet permissions_;
  WorkerPool file_worker_;     // whole-file reads, off the main thread, in order
  WorkerPool updater_worker_;  // updates one at a time, off the main thread
};

// Everything the operations need, built from the configuration: the services with the
// application's file-system scope. Owns what PlatformOps refers to.
class Platform {
 public:
  Platform(const Config& config, EventSink& sink);
  PlatformOps& ops() { return *ops_; }

 private:
  FsScope scope_;
  SqlService sql_;
  FsService fs_;
  UrlOpener opener_;
  ProcessControl process_;
  EventRegistry events_;
  Updater updater_;
  user_store::UserStoreService user_;
  std::unique_ptr<PlatformOps> ops_;  // last: uses the members above
};

}  // namespace tolmar
