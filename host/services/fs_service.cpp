/*
 * Turns a target into an absolute path, has the guard approve it, then runs the file operation on
 * the path the guard returned. Reading operations go through resolve() alone; changing ones go
 * through resolve_for_change(), which also protects the program's folder and the user store.
 * Failures leave as exceptions, and the only state is what the constructor was given.
 */
#include "services/fs_service.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "core/durable_file.hpp"
#include "core/unique_fd.hpp"
#include "user_store/store_file.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

// Call it directly after the failing system call, since errno is read here.
[[noreturn]] void fail_errno(const std::string& what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

long long millis(const struct timespec& t) { return t.tv_sec * 1000LL + t.tv_nsec / 1000000; }

// Serves both stat and lstat; isSymlink can be true only for the latter. "readonly" looks at the
// owner's write bit alone, and "mode" drops the file type, so 0100644 is reported as 0644 (420 in
// JSON).
nlohmann::ordered_json describe(const struct stat& st) {
  return {
      {"size", st.st_size},
      {"isFile", S_ISREG(st.st_mode)},
      {"isDirectory", S_ISDIR(st.st_mode)},
      {"isSymlink", S_ISLNK(st.st_mode)},
      {"mtime", millis(st.st_mtim)},
      {"atime", millis(st.st_atim)},
      {"readonly", (st.st_mode & S_IWUSR) == 0},
      {"mode", st.st_mode & 07777},
  };
}

// Whether `path` is `root` or lies below it; both absolute and normal.
bool at_or_below(const fs::path& root, const fs::path& path) {
  // Compares whole components, not characters: /a/bc is not below /a/b, though the text starts the
  // same.
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // trailing separator
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

// The path with its links resolved, as far as it exists.
fs::path real_path(const fs::path& path) {
  std::error_code ec;
  auto real = fs::weakly_canonical(path, ec);
  // If resolving fails, as on a loop of links, the comparison goes on with the path as spelled,
  // only normalized.
  return ec ? path.lexically_normal() : real;
}

// The entry itself (a link not followed) in its real folder.
fs::path real_entry(const fs::path& path) {
  // The root has no parent to resolve. Otherwise, with /a/l linking to /b, the entry /a/l/x
  // becomes /b/x, and x stays itself even when it is a link.
  if (!path.has_parent_path() || path == path.root_path()) return path;
  return real_path(path.parent_path()) / path.filename();
}

}  // namespace

std::optional<BaseDir> parse_base_dir(std::string_view name) {
  if (name == "AppData") return BaseDir::AppData;
  if (name == "Download") return BaseDir::Download;
  if (name == "Audio") return BaseDir::Audio;
  if (name == "Home") return BaseDir::Home;
  return std::nullopt;
}

fs::path base_dir_path(BaseDir base, const UserDirs& dirs) {
  switch (base) {
    case BaseDir::AppData:
      return dirs.app_data;
    case BaseDir::Download:
      return dirs.download;
    case BaseDir::Audio:
      return dirs.audio;
    case BaseDir::Home:
      return dirs.home;
  }
  throw std::logic_error("unknown base directory");
}

// The program's links are resolved before its parent is taken, so starting it through a link
// protects the folder of the real file, not the link's.
FsService::FsService(DirsProvider dirs, PathGuard guard, fs::path program)
    : dirs_(std::move(dirs)),
      guard_(std::move(guard)),
      program_folder_(program.empty() ? fs::path() : real_path(program).parent_path()) {}

fs::path FsService::resolve(const FsTarget& target, FollowLinks follow) const {
  fs::path path(target.path);
  // An absolute path ignores its base and works even when the user's folders are unknown.
  if (path.is_relative()) {
    if (!target.base)
      throw std::runtime_error("path \"" + target.path + "\" is relative and has no baseDir");
    const auto dirs = dirs_();
    if (!dirs) throw std::runtime_error("the home folder is unknown");
    path = base_dir_path(*target.base, *dirs) / path;
  }
  return guard_(path, follow);
}

fs::path FsService::resolve_for_change(const FsTarget& target, FollowLinks follow,
                                       const char* what) const {
  // The guard goes first, so the checks below judge the path that will really be used.
  const auto path = resolve(target, follow);
  // A removed or renamed entry takes everything below it along: never the user store's folder,
  // which is changed only through its own operations. Asked after the program's own rule.
  const auto keeping_the_store = [&] {
    // Only removal and renaming can carry the store away. With the store at /h/d/s, an operation
    // on /h/d is refused and one on /h/d/x is not.
    if (follow == FollowLinks::no) {
      if (const auto dirs = dirs_();
          dirs && at_or_below(real_entry(path), real_path(user_store::user_store_folder(*dirs))))
        throw std::runtime_error(std::string(what) + " " + path.string() +
                                 " refused: it would take the user store along");
    }
    return path;
  };
  if (program_folder_.empty()) return keeping_the_store();
  // The application's working folders stay usable even when they lie inside the program's
  // folder (a program kept right in the home folder).
  std::vector<fs::path> working;
  if (const auto dirs = dirs_()) {
    for (const auto& folder : {dirs->download, dirs->app_data, dirs->audio}) {
      const auto real = real_path(folder);
      // A working folder equal to the program's folder earns no exception, which would otherwise
      // open everything beside the program.
      if (!folder.empty() && at_or_below(program_folder_, real) && real != program_folder_)
        working.push_back(real);
    }
  }
  // With the program in /home/u and downloads in /home/u/D, /home/u/D/x may change, but /home/u/D
  // itself and /home/u/y may not.
  const auto kept_back = [&](const fs::path& changed) {
    if (!at_or_below(program_folder_, changed)) return false;
    return std::none_of(working.begin(), working.end(), [&](const fs::path& folder) {
      return changed != folder && at_or_below(folder, changed);
    });
  };
  // For a write, both the place of the entry and the place it leads to must be allowed. For a
  // removal or rename, parents count too: with the program in /opt/app, /opt is refused although
  // it lies outside that folder.
  const auto entry = real_entry(path);
  // Writes go through a link to what it names; an entry removed or renamed (links not followed)
  // takes everything below it along.
  const bool refused = follow == FollowLinks::yes
                           ? kept_back(entry) || kept_back(real_path(path))
                           : kept_back(entry) || at_or_below(entry, program_folder_);
  if (refused)
    throw std::runtime_error(std::string(what) + " " + path.string() +
                             " refused: it would change the program or its folder");
  return keeping_the_store();
}

bool FsService::exists(const FsTarget& target) const {
  std::error_code ec;
  const bool found = fs::exists(resolve(target), ec);
  // A missing path is a plain false; other errors, such as a denied search, throw so that they
  // aren't taken for absence.
  if (ec && ec != std::errc::no_such_file_or_directory) throw fs::filesystem_error("exists", ec);
  return found;
}

void FsService::mkdir(const FsTarget& target, bool recursive) const {
  const auto path = resolve_for_change(target, FollowLinks::yes, "mkdir");
  if (recursive) {
    fs::create_directories(path);  // an existing folder is no error
    return;
  }
  if (::mkdir(path.c_str(), 0777) != 0) {
    // An existing folder is accepted here as in the recursive case, while a file of that name
    // still fails.
    if (errno == EEXIST && fs::is_directory(path)) return;
    fail_errno("cannot create the folder", path);
  }
}

std::vector<std::uint8_t> FsService::read_file(const FsTarget& target) const {
  // Refusing links relies on the guard returning a path with its links already resolved; one
  // returned as given would fail for files in a linked folder.
  return read_regular_file(resolve(target), PathLinks::refused);
}

void FsService::write_file(const FsTarget& target, std::span<const std::uint8_t> data) const {
  write_file_durably(resolve_for_change(target, FollowLinks::yes, "write"), data, std::nullopt,
                     PathLinks::refused);
}

std::string FsService::read_text_file(const FsTarget& target) const {
  const auto bytes = read_regular_file(resolve(target), PathLinks::refused);
  return std::string(bytes.begin(), bytes.end());
}

void FsService::write_text_file(const FsTarget& target, const std::string& contents) const {
  write_file_durably(resolve_for_change(target, FollowLinks::yes, "write"),
                     {reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()},
                     std::nullopt, PathLinks::refused);
}

void FsService::remove(const FsTarget& target, bool recursive) const {
  const auto path = resolve_for_change(target, FollowLinks::no, "remove");
  if (recursive) {
    // remove_all reports a missing path as zero removals, not an error; throwing here makes both
    // modes fail alike.
    if (fs::remove_all(path) == 0)
      throw std::system_error(ENOENT, std::generic_category(), "cannot remove " + path.string());
    return;
  }
  // Takes a file, a link or an empty folder; a folder with contents fails.
  if (::remove(path.c_str()) != 0) fail_errno("cannot remove", path);
}

nlohmann::ordered_json FsService::read_dir(const FsTarget& target) const {
  const auto path = resolve(target);
  auto entries = nlohmann::ordered_json::array();
  // Collected before sorting because directory iteration has no defined order.
  std::vector<fs::directory_entry> found(fs::directory_iterator(path), fs::directory_iterator{});
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : found) {
    // With an error code, an entry that vanishes or a dangling link reads as false instead of
    // failing the whole listing. The first two tests follow links, so a link to a folder is both
    // isDirectory and isSymlink.
    std::error_code ec;
    entries.push_back({
        {"name", entry.path().filename().string()},
        {"isFile", entry.is_regular_file(ec)},
        {"isDirectory", entry.is_directory(ec)},
        {"isSymlink", entry.is_symlink(ec)},
    });
  }
  return entries;
}

void FsService::copy_file(const FsTarget& from, const FsTarget& to) const {
  // The source is only read, so it may lie in the program's folder; the destination may not.
  const auto source = resolve(from);
  const auto dest = resolve_for_change(to, FollowLinks::yes, "copy");
  copy_file_durably(source, dest, PathLinks::refused);  // a failed copy never leaves half a file
}

void FsService::rename(const FsTarget& from, const FsTarget& to) const {
  // Both ends count as changes: the source name disappears, and an existing destination is
  // replaced, a link itself rather than its target.
  const auto source = resolve_for_change(from, FollowLinks::no, "rename");
  const auto dest = resolve_for_change(to, FollowLinks::no, "rename");
  if (::rename(source.c_str(), dest.c_str()) != 0)
    throw std::system_error(errno, std::generic_category(),
                            "cannot rename " + source.string() + " to " + dest.string());
}

nlohmann::ordered_json FsService::stat(const FsTarget& target) const {
  const auto path = resolve(target);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) fail_errno("cannot stat", path);
  return describe(st);
}

nlohmann::ordered_json FsService::lstat(const FsTarget& target) const {
  const auto path = resolve(target, FollowLinks::no);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) fail_errno("cannot stat", path);
  return describe(st);
}

std::uintmax_t FsService::size(const FsTarget& target) const {
  const auto path = resolve(target);
  if (!fs::is_directory(path)) return fs::file_size(path);
  std::uintmax_t total = 0;
  // The walk doesn't enter linked folders, but a link to a file counts with its target's size.
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    std::error_code ec;
    if (entry.is_regular_file(ec)) total += entry.file_size(ec);
  }
  return total;
}

void FsService::truncate(const FsTarget& target, std::uintmax_t length) const {
  const auto path = resolve_for_change(target, FollowLinks::yes, "truncate");
  // A length beyond the end extends the file with zero bytes: 10 on a 4-byte file adds six.
  if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0)
    fail_errno("cannot truncate", path);
}

}  // namespace tolmar
