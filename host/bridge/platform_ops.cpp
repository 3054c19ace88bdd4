/*
 * Carries out the page's platform operations. handle() splits the name, asks the permission set,
 * and then offers the call to run_later(), which takes database selects, whole-file reads and
 * updater work and answers through the reply once they finish. Everything else goes to run_now(),
 * which returns its outcome for handle() to send. Failures are thrown as exceptions and turned
 * into an error reply in handle(). Platform owns the services and wires them to the operations and
 * to the file scope.
 */
#include "bridge/platform_ops.hpp"

#include <set>
#include <stdexcept>

#include "bridge/args.hpp"
#include "services/path_service.hpp"

namespace tolmar {
namespace {

using nlohmann::json;

// Handle-based file operations: in the permission set, but this host has no open files to
// hand out.
const std::set<std::string> kUnsupportedFs = {"create",
                                              "open",
                                              "read",
                                              "write",
                                              "seek",
                                              "fstat",
                                              "ftruncate",
                                              "read_text_file_lines",
                                              "read_text_file_lines_next"};

// An absent key means no base directory, while an unknown name is an error, so a misspelt base is
// not mistaken for a plain path.
std::optional<BaseDir> base_of(const Args& options, const char* key) {
  const auto name = options.optional_text(key);
  if (!name) return std::nullopt;
  auto base = parse_base_dir(*name);
  if (!base)
    throw std::invalid_argument("unknown base directory \"" + *name +
                                "\" (AppData, Download, Audio or Home)");
  return base;
}

// The path is a top-level argument but its base directory sits inside "options". Operations with
// two paths pass their own pair of keys for each.
FsTarget target(const Args& args, const char* path_key = "path", const char* base_key = "baseDir") {
  return {args.text(path_key), base_of(args.object("options"), base_key)};
}

// Asks the provider anew on each call and turns an unknown home folder into an exception.
UserDirs require_dirs(const DirsProvider& dirs) {
  auto found = dirs();
  if (!found) throw std::runtime_error("the home folder is unknown");
  return *found;
}

// The name picks the branch, while the full op goes into error texts. Operations without a result
// answer with JSON null.
CommandOutcome fs_op(FsService& fs, const std::string& name, const std::string& op, const json& raw,
                     std::optional<Bytes>& body) {
  const Args args(op, raw);
  const auto options = args.object("options");
  if (name == "exists") return Json(fs.exists(target(args)));
  if (name == "mkdir") {
    fs.mkdir(target(args), options.optional_flag("recursive").value_or(false));
    return Json(nullptr);
  }
  if (name == "write_file") {
    // The bytes travel beside the JSON arguments, so a call that came without a body is refused
    // before the file service is reached.
    if (!body)
      throw std::invalid_argument(op + ": the file's bytes must come as the body of an upload");
    fs.write_file(target(args), body->data);
    return Json(nullptr);
  }
  if (name == "write_text_file") {
    fs.write_text_file(target(args), args.text("contents"));
    return Json(nullptr);
  }
  if (name == "remove") {
    fs.remove(target(args), options.optional_flag("recursive").value_or(false));
    return Json(nullptr);
  }
  if (name == "read_dir") return fs.read_dir(target(args));
  if (name == "copy_file") {
    fs.copy_file(target(args, "fromPath", "fromPathBaseDir"),
                 target(args, "toPath", "toPathBaseDir"));
    return Json(nullptr);
  }
  if (name == "rename") {
    fs.rename(target(args, "oldPath", "oldPathBaseDir"), target(args, "newPath", "newPathBaseDir"));
    return Json(nullptr);
  }
  if (name == "stat") return fs.stat(target(args));
  if (name == "lstat") return fs.lstat(target(args));
  if (name == "size") return Json(fs.size(target(args)));
  if (name == "truncate") {
    // Without "len" the file is cut to zero length. The sign is checked before the cast, since -1
    // would turn into the largest unsigned value.
    const long long length = args.optional_integer("len").value_or(0);
    if (length < 0) throw std::invalid_argument(op + ": argument \"len\" must not be negative");
    fs.truncate(target(args), static_cast<std::uintmax_t>(length));
    return Json(nullptr);
  }
  // These names pass the permission check, so they get a text that points to the whole-file
  // operations rather than "not a known operation".
  if (kUnsupportedFs.contains(name))
    throw std::runtime_error(op + " is not supported: read and write whole files instead");
  throw std::runtime_error(op + " is not a known operation");
}

CommandOutcome path_op(const DirsProvider& dirs, const std::string& name, const std::string& op,
                       const json& raw) {
  const Args args(op, raw);
  if (name == "resolve_directory") {
    const auto directory = args.text("directory");
    const auto base = parse_base_dir(directory);
    if (!base)
      throw std::invalid_argument("unknown directory \"" + directory +
                                  "\" (AppData, Download, Audio or Home)");
    // The only path operation here that asks for the user's folders, so the others do not fail
    // when the home folder is unknown.
    return Json(paths::resolve_directory(*base, require_dirs(dirs)));
  }
  if (name == "join") return Json(paths::join(args.texts("paths")));
  if (name == "resolve") return Json(paths::resolve(args.texts("paths")));
  if (name == "normalize") return Json(paths::normalize(args.text("path")));
  if (name == "basename")
    return Json(paths::basename(args.text("path"), args.optional_text("ext")));
  if (name == "dirname") return Json(paths::dirname(args.text("path")));
  if (name == "extname") return Json(paths::extname(args.text("path")));
  if (name == "is_absolute") return Json(paths::is_absolute(args.text("path")));
  throw std::runtime_error(op + " is not a known operation");
}

// "main", or an event target object naming the main window (or any window).
std::string target_label(const json& target) {
  if (target.is_string()) return target.get<std::string>();
  if (target.is_object()) {
    // {"kind": "Any"} gives "main" even if a label is present; other kinds need a string "label".
    // A "kind" that is not a string makes the JSON library throw, which also ends as an error
    // reply.
    if (target.value("kind", "") == "Any") return "main";
    if (auto it = target.find("label"); it != target.end() && it->is_string())
      return it->get<std::string>();
  }
  throw std::invalid_argument("plugin:event|emit_to: argument \"target\" must name a window");
}

// A database is a file the page names: it must lie in the same scope as the file service's.
void check_database(const FsService& fs, const std::string& db) {
  constexpr std::string_view prefix = "sqlite:";
  if (db.rfind(prefix, 0) != 0) return;  // the SQL service explains the form it wants
  const std::string path = db.substr(prefix.size());
  // "sqlite:/data/a.db" leaves "/data/a.db" to be resolved. The result is dropped: the call
  // matters only for the exception that a refusal raises.
  if (!path.empty() && path.front() == '/') fs.resolve({path, std::nullopt});
}

}  // namespace

PlatformOps::PlatformOps(PlatformServices services, PermissionSet permissions)
    : s_(std::move(services)), permissions_(std::move(permissions)) {}

// The body of a destructor runs before the members are destroyed, so the updater is told to stop
// while the workers that may be using it still exist.
PlatformOps::~PlatformOps() { s_.updater.stop(); }

// Each call is answered through one path: either run_later() has taken the reply, or the outcome
// is sent at the end.
void PlatformOps::handle(const std::string& op, const json& args, std::optional<Bytes> body,
                         Reply reply) {
  CommandOutcome outcome;
  try {
    const auto parts = split_platform_op(op);
    if (!parts) throw std::invalid_argument(op + " is not a platform operation");
    // Comes before either run function, so a refused operation reaches no service and its
    // arguments are not even read.
    if (auto refused = permissions_.check(op)) throw std::runtime_error(*refused);
    const auto& [service, name] = *parts;
    // True means the reply has been moved away, so this function must return without touching it.
    if (run_later(service, name, op, args, reply)) return;
    outcome = run_now(service, name, op, args, body);
  } catch (const std::exception& e) {
    // Also catches what run_later() throws while checking arguments. The reply has not been moved
    // at that point and can still carry the error.
    outcome = CommandError{e.what()};
  }
  reply(std::move(outcome));
}

// Returns true once it has handed the reply on, and false with the reply untouched when the
// operation belongs to run_now(). New checks must come before the reply is moved, or a failure
// could no longer be answered.
bool PlatformOps::run_later(const std::string& service, const std::string& name,
                            const std::string& op, const json& raw, Reply& reply) {
  const Args args(op, raw);
  if (service == "sql" && name == "select") {
    auto values = args.value("values");
    // Absent or null values are let through, for a query without parameters.
    if (!values.is_null() && !values.is_array())
      throw std::invalid_argument(op + ": argument \"values\" must be an array");
    // Every argument read before `reply` moves: a failed check must still be able to answer.
    auto db = args.text("db");
    auto query = args.text("query");
    const auto form = args.optional_text("form");
    if (form && *form != "arrays" && *form != "objects")
      throw std::invalid_argument(op + ": argument \"form\" must be \"objects\" or \"arrays\"");
    check_database(s_.fs, db);
    // An absent form compares unequal to "arrays" and so gives objects, the same as asking for
    // "objects".
    s_.sql.select_async(std::move(db), std::move(query), std::move(values),
                        form == "arrays" ? RowForm::arrays : RowForm::objects, std::move(reply));
    return true;
  }
  if (service == "fs" && (name == "read_file" || name == "read_text_file")) {
    // A large file takes a while: read on the file worker, checked here first.
    const FsTarget file = target(args);
    const bool text = name == "read_text_file";
    // The work runs after this function has returned, so it holds its own copies of the target and
    // the flag. It also holds this object, which must outlive it.
    answer_from_worker(
        file_worker_,
        [this, file, text]() -> CommandOutcome {
          if (text) return Json(s_.fs.read_text_file(file));
          // Bytes go back as a binary body, while the text variant answers with a JSON string.
          return Bytes{s_.fs.read_file(file)};
        },
        std::move(reply));
    return true;
  }
  if (service != "updater") return false;

  // Checked here, so a wrong call fails at once and not on the worker.
  std::function<CommandOutcome()> work;
  if (name == "check") {
    // Finding no update is a normal result and answers null. Otherwise the page gets a "rid",
    // which it passes back to download, install or close.
    work = [this] {
      const auto found = s_.updater.check();
      if (!found) return CommandOutcome(Json(nullptr));
      return CommandOutcome(Json{{"rid", found->rid},
                                 {"version", found->version},
                                 {"currentVersion", found->current_version},
                                 {"date", found->date},
                                 {"body", found->body}});
    };
  } else {
    // Every updater operation other than "check" needs a "rid", and its absence is reported before
    // an unknown name would be.
    const long long rid = args.integer("rid");
    // Progress goes to the default update event unless the page names a channel, which must be a
    // valid event name because it is emitted as one.
    std::string channel = args.optional_text("channel").value_or(kUpdateEvent);
    if (!valid_event_name(channel))
      throw std::invalid_argument(op + ": argument \"channel\" is not a valid event name");
    // Adds the "rid" to each progress payload, so that downloads sharing a channel can be told
    // apart. The captures are copies because it is called from the worker later.
    auto forward = [this, channel, rid](const DownloadEvent& e) {
      auto payload = e.to_json();
      payload["rid"] = rid;
      s_.sink.emit(channel, payload);
    };
    if (name == "download")
      work = [this, rid, forward] {
        s_.updater.download(rid, forward);
        return CommandOutcome(Json(nullptr));
      };
    else if (name == "install")
      work = [this, rid] {
        s_.updater.install(rid);
        return CommandOutcome(Json(nullptr));
      };
    else if (name == "download_and_install")
      work = [this, rid, forward] {
        s_.updater.download_and_install(rid, forward);
        return CommandOutcome(Json(nullptr));
      };
    else
      throw std::runtime_error(op + " is not a known operation");
  }
  // Updates have a worker of their own, so a long download does not hold up the file reads queued
  // on the other one.
  answer_from_worker(updater_worker_, std::move(work), std::move(reply));
  return true;
}

// The outcome is returned, not sent, so the work here is done before handle() answers.
CommandOutcome PlatformOps::run_now(const std::string& service, const std::string& name,
                                    const std::string& op, const json& raw,
                                    std::optional<Bytes>& body) {
  const Args args(op, raw);
  if (service == "fs") return fs_op(s_.fs, name, op, raw, body);
  if (service == "path") return path_op(s_.dirs, name, op, raw);
  // "select" does not arrive here, because run_later() has already taken it.
  if (service == "sql") {
    if (name != "close") check_database(s_.fs, args.text("db"));
    if (name == "load") return Json(s_.sql.load(args.text("db")));
    if (name == "execute") {
      auto values = args.value("values");
      const auto result = s_.sql.execute(args.text("db"), args.text("query"), values);
      return Json{{"rowsAffected", result.rows_affected}, {"lastInsertId", result.last_insert_id}};
    }
    if (name == "close") return Json(s_.sql.close(args.text("db")));
  }
  if (service == "resources" && name == "close") {
    // The only resources handed to the page are checked updates.
    s_.updater.forget(args.integer("rid"));
    return Json(nullptr);
  }
  if (service == "shell" && name == "open") {
    s_.opener.open(args.text("path"));
    return Json(nullptr);
  }
  if (service == "process") {
    if (name == "exit") {
      // Ends the main loop; the application then stops its work and returns the code.
      s_.process.exit(static_cast<int>(args.optional_integer("code").value_or(0)));
      return Json(nullptr);
    }
    if (name == "restart") s_.process.restart();
  }
  if (service == "event") {
    // Read before the operation is looked at, as all four event operations need it.
    const auto event = args.text("event");
    if (name == "listen") {
      s_.events.listen(event);
      return Json(nullptr);
    }
    if (name == "unlisten") {
      s_.events.unlisten(event);
      return Json(nullptr);
    }
    if (name == "emit") {
      s_.events.emit(event, args.value("payload"));
      return Json(nullptr);
    }
    if (name == "emit_to") {
      const auto target = args.value("target");
      // Absent and null both arrive as null here and are reported as missing; a target of the
      // wrong shape is left to target_label().
      if (target.is_null()) throw std::invalid_argument(op + ": missing argument \"target\"");
      s_.events.emit_to(target_label(target), event, args.value("payload"));
      return Json(nullptr);
    }
  }
  // Reached by an operation that the permission set allows but that has no branch above.
  throw std::runtime_error(op + " is not supported by this host");
}

// The folder lookups hold their own copy of the identifier and so do not depend on the config
// staying alive. The file service's check holds this object, so a Platform must stay at its
// address while that service is in use. Plain HTTP on loopback is accepted only in developer
// builds.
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
                          .plain_http_on_loopback = config.build_kind == BuildKind::developer}) {
  // Built in the body, when all members have been constructed, because it is handed the services
  // held here.
  ops_ = std::make_unique<PlatformOps>(PlatformServices{
      .sql = sql_,
      .fs = fs_,
      .opener = opener_,
      .process = process_,
      .events = events_,
      .updater = updater_,
      .dirs = [id = config.identifier] { return user_dirs(id.c_str()); },
      .sink = sink,
  });
}

}  // namespace tolmar
