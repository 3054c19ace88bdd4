#include "app/host_dispatcher.hpp"

#include "bridge/platform_ops.hpp"
#include "commands/command_table.hpp"
#include "commands/download_manager.hpp"
#include "pdf/render_pdf_command.hpp"

namespace tolmar {
namespace {

class HostDispatcher : public Dispatcher {
 public:
  HostDispatcher(EventSink& events, const Config& config)
      : platform_(config, events), commands_(downloads_, events) {}

  void dispatch(const std::string& cmd, const nlohmann::json& args, std::optional<Bytes> body,
                Reply reply) override {
    // Host commands by exact name; they are outside the permission set.
    if (commands_.dispatch(cmd, args, reply)) return;
    if (cmd == pdf::RenderPdfCommand::kName) return pdf_.run(std::move(body), std::move(reply));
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
  pdf::RenderPdfCommand pdf_;
};

}  // namespace

std::unique_ptr<Dispatcher> make_host_dispatcher(EventSink& events, const Config& config,
                                                 const UserDirs&) {
  return std::make_unique<HostDispatcher>(events, config);
}

}  // namespace tolmar
