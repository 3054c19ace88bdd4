/*
 * Takes one platform operation from its text name to its answer, and builds the services the
 * operations work on. handle() splits the name, asks the permission set, finds the handler, and
 * then either sends the result itself or leaves `reply` to a handler that answers later. The
 * Platform constructor ties the file service to the scope check and creates PlatformOps last, from
 * the finished services.
 */
#include "bridge/platform_ops.hpp"

#include <stdexcept>

#include "bridge/platform_call.hpp"
#include "user_store/store_file.hpp"

namespace tolmar {
namespace {

// The standard permission set allows these names but the handler table has no entry for them;
// handle() uses this to point the page to whole-file operations.
bool is_handle_operation(std::string_view service, std::string_view name) {
  // In the permission set, but this host has no open files to hand out.
  static constexpr std::string_view kHandleOps[] = {"create",
                                                    "open",
                                                    "read",
                                                    "write",
                                                    "seek",
                                                    "fstat",
                                                    "ftruncate",
                                                    "read_text_file_lines",
                                                    "read_text_file_lines_next"};
  if (service != "fs") return false;
  for (const std::string_view op : kHandleOps)
    if (op == name) return true;
  return false;
}

std::optional<std::filesystem::path> store_folder(const std::string& identifier) {
  const auto dirs = user_dirs(identifier.c_str());
  // With no home folder there is no store folder, and the user service is built with nullopt.
  if (!dirs) return std::nullopt;
  return user_store::user_store_folder(*dirs);
}

}  // namespace

PlatformOps::PlatformOps(PlatformServices services, PermissionSet permissions)
    : s_(std::move(services)), permissions_(std::move(permissions)) {}

// A destructor's body runs before the members are destroyed, so the updater is stopped while the
// workers still exist.
PlatformOps::~PlatformOps() { s_.updater.stop(); }

void PlatformOps::handle(const std::string& op, const nlohmann::json& args,
                         std::optional<Bytes> body, Reply reply) {
  CommandOutcome outcome;
  try {
    const auto parts = split_platform_op(op);
    // Also turns away host commands, which PermissionSet::check would let through as lying outside
    // it.
    if (!parts) throw std::invalid_argument(op + " is not a platform operation");
    if (auto refused = permissions_.check(op)) throw std::runtime_error(*refused);
    const auto& [service, name] = *parts;
    const PlatformHandler* handler = find_platform_handler(service + "|" + name);
    if (handler == nullptr) {
      if (is_handle_operation(service, name))
        throw std::runtime_error(op + " is not supported: read and write whole files instead");
      throw std::runtime_error(op + " is not supported by this host");
    }
    // A local that holds references to op, args and body, so a handler that answers later must
    // copy or move what its job needs before it returns.
    PlatformCall call{s_, file_worker_, updater_worker_, op, Args(op, args), body};
    if (handler->later != nullptr) return handler->later(call, reply);
    outcome = handler->now(call);
  } catch (const std::exception& e) {
    outcome = CommandError{e.what()};
  }
  // Outside the try, so an exception from `reply` does not lead to a second answer.
  reply(std::move(outcome));
}

// The file service's callback captures `this` to reach scope_, so the object must stay at its
// address. The identifier is copied into the callbacks, which therefore do not need `config` to
// live on.
Platform::Platform(const Config& config, EventSink& sink)
    : scope_(config.identifier.c_str()),
      fs_([id = config.identifier] { return user_dirs(id.c_str()); },
          [this](const std::filesystem::path& path, FollowLinks follow) {
            return scope_.admit_resolved(path, follow);
          },
          running_program()),
      events_(sink),
      updater_(
          UpdaterSettings{.endpoints = config.settings.update_endpoints,
                          .pubkey = config.settings.update_pubkey,
                          .current_version = config.version,
                          .plain_http_on_loopback = config.build_kind == BuildKind::developer}),
      user_(store_folder(config.identifier)) {
  // Done in the body, when the members named here are constructed. The designated fields must keep
  // the order in which PlatformServices declares them.
  ops_ = std::make_unique<PlatformOps>(PlatformServices{
      .sql = sql_,
      .fs = fs_,
      .opener = opener_,
      .process = process_,
      .events = events_,
      .updater = updater_,
      .dirs = [id = config.identifier] { return user_dirs(id.c_str()); },
      .sink = sink,
      .user = user_,
  });
}

}  // namespace tolmar
