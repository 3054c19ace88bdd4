/*
 * Walks folders for temporary files whose writer has gone and deletes them. A directory entry must
 * be a regular file, then match our endings and the place's prefix, then be either old enough or
 * free of a lock before it is removed and reported on the stream. The start-up entry point runs
 * this walk over the data folder, the download folder and, when its path is known, the program's
 * own folder.
 */
#include "startup/temporary_sweep.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "core/durable_file.hpp"
#include "core/unique_fd.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

// The strict comparison rejects a name that is only the suffix: for ".tmp", "a.tmp" passes and
// ".tmp" does not.
bool ends_with_name(const std::string& name, std::string_view suffix) {
  return name.size() > suffix.size() && name.ends_with(suffix);
}

bool is_ours(const fs::path& file, const SweepPlace& place) {
  const std::string name = file.filename().string();
  return (ends_with_name(name, kTemporarySuffix) || ends_with_name(name, kIndexPartSuffix)) &&
         name.starts_with(place.prefix);
}

// No process holds the file's lock: its writer has ended. The lock taken here goes with the
// descriptor, after the file is removed.
bool nobody_writes(const fs::path& file) {
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  // A file that cannot be opened counts as still in use, so only its age can condemn it.
  if (!fd.valid()) return false;
  int rc;
  while ((rc = ::flock(fd.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return rc == 0;
}

bool abandoned(const fs::directory_entry& entry, fs::file_time_type now) {
  std::error_code ec;
  const auto changed = entry.last_write_time(ec);
  // Age comes first, so a writer that hangs on to its lock still loses a file unchanged for over
  // 24 hours.
  if (!ec && now - changed > kStaleTemporaryAge) return true;
  return nobody_writes(entry.path());
}

}  // namespace

std::size_t sweep_abandoned_temporaries(const SweepPlace& place, std::ostream& out,
                                        fs::file_time_type now) {
  std::size_t removed = 0;
  const auto consider = [&](const fs::directory_entry& entry) {
    std::error_code ec;
    // is_regular_file follows links, hence the separate symlink test.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || !is_ours(entry.path(), place)) return;
    if (!abandoned(entry, now)) return;
    // False without an error means the file had already gone: it is neither counted nor reported.
    if (fs::remove(entry.path(), ec)) {
      ++removed;
      out << "🧹 Removed a temporary file left by an earlier run: " << entry.path().string()
          << std::endl;
    } else if (ec) {
      out << "Could not remove " << entry.path().string() << ": " << ec.message() << std::endl;
    }
  };

  std::error_code ec;
  if (!place.recursive) {
    for (fs::directory_iterator it(place.folder, ec), end; !ec && it != end; it.increment(ec))
      consider(*it);
    return removed;
  }
  for (fs::recursive_directory_iterator it(place.folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // `continue` still increments the iterator, so the descent must be cancelled first.
    if (!place.skip.empty() && it->path() == place.skip) {
      it.disable_recursion_pending();
      continue;
    }
    consider(*it);
  }
  return removed;
}

void sweep_leftovers(const UserDirs& dirs, const fs::path& program, std::ostream& out) {
  sweep_abandoned_temporaries({dirs.app_data, true, "", dirs.app_data / "webview"}, out);
  sweep_abandoned_temporaries({dirs.download / kDownloadsTopFolder}, out);
  if (!program.empty()) {
    sweep_abandoned_temporaries(
        {program.parent_path(), false, "." + program.filename().string() + ".", {}}, out);
  }
}

}  // namespace tolmar
