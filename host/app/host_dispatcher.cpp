/*
 * Routes each call from the page to the one handler that owns its name, and hands that handler the
 * reply to answer with. The host's own commands are tried first, then PDF rendering, then names
 * under the "plugin:" prefix; any other name is answered with an error. One object holds the
 * handlers and what they share: the download registry and the two folder scopes that file paths
 * are checked against.
 */
#include "app/host_dispatcher.hpp"

#include "bridge/fs_scope.hpp"
#include "bridge/platform_ops.hpp"
#include "commands/command_table.hpp"
#include "commands/download_manager.hpp"
#include "pdf/render_pdf_command.hpp"

namespace tolmar {
namespace {

class HostDispatcher : public Dispatcher {
 public:
  // The scope lambdas capture this and read kept_files_ and databases_ when a command runs, so the
  // object must stay at one address; make_unique builds it in place.
  HostDispatcher(EventSink& events, const Config& config, const UserDirs& dirs)
      : platform_(config, events),
        kept_files_(config.identifier.c_str(), FsScope::download_rules, "the Downloads folder"),
        databases_(config.identifier.c_str(), FsScope::data_rules, "the data folder"),
        commands_(downloads_, events,
                  CommandScope{
                      .kept_file = [this](const auto& path) { return admit(kept_files_, path); },
                      .database = [this](const auto& path) { return admit(databases_, path); },
                      .downloads_as = config.build_kind,
                  },
                  std::cout, dirs.app_data) {}

  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    // Host commands by exact name; they are outside the permission set, not outside a scope.
    if (CommandTable::knows(cmd)) {
      commands_.dispatch(cmd, args, std::move(reply));
      return;
    }
    if (cmd == pdf::RenderPdfCommand::kName) return pdf_.run(std::move(body), std::move(reply));
    if (cmd.starts_with("plugin:")) {
      platform_.ops().handle(cmd, args, std::move(body), std::move(reply));
      return;
    }
    // Even an unknown name gets a reply, so the caller is not left waiting.
    reply(CommandError{"unknown command: " + cmd});
  }

 private:
  static std::filesystem::path admit(const FsScope& scope, const std::filesystem::path& path) {
    return scope.admit(path, FollowLinks::yes);
  }

  // Services first, then the one download registry and the commands' scopes, then the commands
  // (which stop their downloads before the registry goes).
  Platform platform_;
  DownloadManager downloads_;
  FsScope kept_files_;
  FsScope databases_;
  CommandTable commands_;
  pdf::RenderPdfCommand pdf_;
};

}  // namespace

std::unique_ptr<Dispatcher> make_host_dispatcher(EventSink& events, const Config& config,
                                                 const UserDirs& dirs) {
  return std::make_unique<HostDispatcher>(events, config, dirs);
}

}  // namespace tolmar
