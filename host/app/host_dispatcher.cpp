#include "app/host_dispatcher.hpp"

#include "bridge/platform_ops.hpp"
#include "commands/command_table.hpp"
#include "commands/download_manager.hpp"

namespace tolmar {
namespace {

class HostDispatcher : public Dispatcher {
 public:
  HostDispatcher(EventSink& events, const Config& config, const UserDirs& dirs)
      : platform_(config, events), commands_(downloads_, events, std::cout, dirs.app_data) {}

  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    // Host commands by exact name; they are outside the permission set.
    if (commands_.dispatch(cmd, args, reply)) return;
    if (cmd.starts_with("plugin:")) {
      platform_.ops().handle(cmd, args, std::move(body), std::move(reply));
      return;
    }
    reply(CommandError{"unknown command: " + cmd});
  }

 private:
  // Services first, then the one download registry, then the commands (which stop their
  // downloads before the registry goes).
  Platform platform_;
  DownloadManager downloads_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Dispatcher> make_host_dispatcher(EventSink& events, const Config& config,
                                                 const UserDirs& dirs) {
  return std::make_unique<HostDispatcher>(events, config, dirs);
}

}  // namespace tolmar
