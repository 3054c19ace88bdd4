// The file and path operations: arguments read and checked, then the file service or the path
// rules.
#include <stdexcept>

#include "bridge/platform_call.hpp"
#include "services/path_service.hpp"

namespace tolmar {
namespace {

// An absent name gives no base, while an unknown one throws, so a misspelt base is not mistaken
// for a missing one.
std::optional<BaseDir> base_of(const Args& options, const char* key) {
  const auto name = options.optional_text(key);
  if (!name) return std::nullopt;
  auto base = parse_base_dir(*name);
  if (!base)
    throw std::invalid_argument("unknown base directory \"" + *name +
                                "\" (AppData, Download, Audio or Home)");
  return base;
}

// The options are checked first, as for every file operation.
FsTarget target(const Args& args, const char* path_key = "path", const char* base_key = "baseDir") {
  const Args options = args.object("options");
  std::string path = args.text(path_key);
  // The base name is looked up in the nested options, not beside the path: {"path": "a.txt",
  // "options": {"baseDir": "Download"}} gives "a.txt" with the Download base, and without options
  // there is no base.
  return {std::move(path), base_of(options, base_key)};
}

bool recursive(const PlatformCall& call) {
  // Absent options count as an empty object, so the flag falls back to false and mkdir and remove
  // are recursive only when the page says so.
  return call.args.object("options").optional_flag("recursive").value_or(false);
}

// For a handler that cannot do without the folders: an unknown home becomes an error text here,
// before the empty optional is read.
UserDirs require_dirs(const DirsProvider& dirs) {
  auto found = dirs();
  if (!found) throw std::runtime_error("the home folder is unknown");
  return *found;
}

// A large file takes a while: read on the file worker, checked here first.
void read_on_worker(PlatformCall& call, Reply& reply, bool text) {
  // Done while `reply` is still unmoved, so a wrong argument throws back to PlatformOps::handle
  // and is answered there.
  const FsTarget file = target(call.args);
  FsService& fs = call.s.fs;
  // The job may run after `call` is gone, so it captures `file` and `text` by value and refers to
  // the service itself, not to the call. Text goes back as JSON, other content as raw bytes.
  answer_from_worker(
      call.file_worker,
      [&fs, file, text]() -> CommandOutcome {
        if (text) return Json(fs.read_text_file(file));
        return Bytes{fs.read_file(file)};
      },
      std::move(reply));
}

}  // namespace

CommandOutcome fs_exists(PlatformCall& call) { return Json(call.s.fs.exists(target(call.args))); }

CommandOutcome fs_mkdir(PlatformCall& call) {
  call.s.fs.mkdir(target(call.args), recursive(call));
  return Json(nullptr);
}

CommandOutcome fs_write_file(PlatformCall& call) {
  // The contents come beside the JSON arguments, not in them. A body that is present but holds no
  // bytes passes this check.
  if (!call.body)
    throw std::invalid_argument(call.op + ": the file's bytes must come as the body of an upload");
  call.s.fs.write_file(target(call.args), call.body->data);
  return Json(nullptr);
}

CommandOutcome fs_write_text_file(PlatformCall& call) {
  call.s.fs.write_text_file(target(call.args), call.args.text("contents"));
  return Json(nullptr);
}

CommandOutcome fs_remove(PlatformCall& call) {
  call.s.fs.remove(target(call.args), recursive(call));
  return Json(nullptr);
}

CommandOutcome fs_read_dir(PlatformCall& call) { return call.s.fs.read_dir(target(call.args)); }

// Each side has its own base key in the options, so one path may have a base while the other has
// none.
CommandOutcome fs_copy_file(PlatformCall& call) {
  call.s.fs.copy_file(target(call.args, "fromPath", "fromPathBaseDir"),
                      target(call.args, "toPath", "toPathBaseDir"));
  return Json(nullptr);
}

CommandOutcome fs_rename(PlatformCall& call) {
  call.s.fs.rename(target(call.args, "oldPath", "oldPathBaseDir"),
                   target(call.args, "newPath", "newPathBaseDir"));
  return Json(nullptr);
}

CommandOutcome fs_stat(PlatformCall& call) { return call.s.fs.stat(target(call.args)); }
CommandOutcome fs_lstat(PlatformCall& call) { return call.s.fs.lstat(target(call.args)); }
CommandOutcome fs_size(PlatformCall& call) { return Json(call.s.fs.size(target(call.args))); }

CommandOutcome fs_truncate(PlatformCall& call) {
  // A missing length means 0, which empties the file.
  const long long length = call.args.optional_integer("len").value_or(0);
  // Must come before the cast: -1 as an unsigned 64-bit number would be 18446744073709551615.
  if (length < 0) throw std::invalid_argument(call.op + ": argument \"len\" must not be negative");
  call.s.fs.truncate(target(call.args), static_cast<std::uintmax_t>(length));
  return Json(nullptr);
}

void fs_read_file(PlatformCall& call, Reply& reply) { read_on_worker(call, reply, false); }
void fs_read_text_file(PlatformCall& call, Reply& reply) { read_on_worker(call, reply, true); }

CommandOutcome path_resolve_directory(PlatformCall& call) {
  const auto directory = call.args.text("directory");
  // The name is settled before the folders are looked up, so a wrong name is reported as such even
  // when the home folder is unknown.
  const auto base = parse_base_dir(directory);
  if (!base)
    throw std::invalid_argument("unknown directory \"" + directory +
                                "\" (AppData, Download, Audio or Home)");
  return Json(paths::resolve_directory(*base, require_dirs(call.s.dirs)));
}

// From here on the path handlers use nothing of call.s: their arguments alone go to the path
// rules.
CommandOutcome path_join(PlatformCall& call) { return Json(paths::join(call.args.texts("paths"))); }
CommandOutcome path_resolve(PlatformCall& call) {
  return Json(paths::resolve(call.args.texts("paths")));
}
CommandOutcome path_normalize(PlatformCall& call) {
  return Json(paths::normalize(call.args.text("path")));
}
CommandOutcome path_basename(PlatformCall& call) {
  return Json(paths::basename(call.args.text("path"), call.args.optional_text("ext")));
}
CommandOutcome path_dirname(PlatformCall& call) {
  return Json(paths::dirname(call.args.text("path")));
}
CommandOutcome path_extname(PlatformCall& call) {
  return Json(paths::extname(call.args.text("path")));
}
CommandOutcome path_is_absolute(PlatformCall& call) {
  return Json(paths::is_absolute(call.args.text("path")));
}

}  // namespace tolmar
