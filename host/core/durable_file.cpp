/*
 * Replaces files whole by filling a sibling temporary file and renaming it over the target.
 * write_file_durably and copy_file_durably pass replace_durably a callback that only produces
 * bytes; the naming, locking, mode, flush, close and rename around it happen there. commit_durably
 * does the closing steps alone, by path, for a caller that filled its own file. A failure before
 * the rename is thrown as std::system_error, built from the errno of the failing call.
 */
#include "core/durable_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace tolmar {
namespace {

[[noreturn]] void fail(int error, const std::string& what, const fs::path& path) {
  throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// A bare name such as "f.db" has an empty parent path, which cannot be opened as a folder, so it
// becomes ".".
fs::path folder_of(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

void write_all(int fd, const std::uint8_t* data, std::size_t size, const fs::path& path) {
  while (size > 0) {
    // write(2) may take fewer bytes than asked, so the loop goes on from where it stopped. With a
    // file size limit of 16, the first call of a 4096-byte write stores 16 bytes and the next one
    // fails.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, "cannot write", path);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// A name for a temporary file beside `name` that no one else is likely to pick.
std::string temporary_name(const std::string& name) {
  static constexpr char letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::array<unsigned char, 8> random{};
  if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size()))
    random.fill(static_cast<unsigned char>(::getpid()));
  std::string suffix;
  // sizeof counts the closing NUL, so the divisor is 63 - 1 = 62 and the index stays within 0 to
  // 61. A random byte of 200 gives 200 % 62 = 14, the letter 'o'.
  for (unsigned char r : random) suffix.push_back(letters[r % (sizeof letters - 1)]);
  return "." + name + "." + suffix + std::string(kTemporarySuffix);
}

// Writes through `fill(fd, temporary)` into a fresh temporary file beside `target`, then commits
// it. `mode` is set regardless of the umask. Every step after the folder is opened works on
// that open folder, so the file lands in the folder that was opened, even if the folder's path
// is changed meanwhile.
template <typename Fill>
void replace_durably(const fs::path& target, mode_t mode, PathLinks links, Fill fill) {
  const fs::path folder = folder_of(target);
  const UniqueFd dir(open_path(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, links));
  if (!dir.valid()) fail(errno, "cannot open the folder of", target);
  const std::string name = target.filename().string();
  std::string temporary;
  UniqueFd file;
  for (int tries = 0; tries < 16 && !file.valid(); ++tries) {
    temporary = temporary_name(name);
    file = UniqueFd(::openat(dir.get(), temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    // Only a name already taken is worth another try. After any other error the loop stops with
    // errno still that of openat, since assigning to an empty UniqueFd closes nothing.
    if (!file.valid() && errno != EEXIST) break;
  }
  if (!file.valid()) fail(errno, "cannot create a temporary file beside", target);
  hold_while_writing(file.get());
  // Removes the temporary file unless the rename went through.
  struct Leftover {
    int dir;
    const std::string& name;
    bool armed = true;
    // Declared after `dir` and `temporary`, the guard is destroyed before them, so the folder is
    // still open and the name still alive when it unlinks.
    ~Leftover() {
      if (armed) ::unlinkat(dir, name.c_str(), 0);
    }
  } leftover{dir.get(), temporary};

  const fs::path shown = folder / temporary;
  // The file was created as 0600 and takes its final mode while still empty. A mode without write
  // permission does not stop the writes, because the descriptor is already open.
  if (::fchmod(file.get(), mode) != 0) fail(errno, "cannot set the mode of", shown);
  fill(file.get(), shown);
  if (::fsync(file.get()) != 0) fail(errno, "cannot flush", shown);
  if (const int error = file.close(); error != 0) fail(error, "cannot close", shown);
  if (::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0)
    fail(errno, "cannot replace", target);
  // The new content is in place from here on, so a failing folder flush throws without undoing it.
  leftover.armed = false;
  if (::fsync(dir.get()) != 0)
    throw std::system_error(errno, std::generic_category(),
                            "cannot flush the folder " + folder.string());
}

}  // namespace

void hold_while_writing(int fd) {
  // Best effort: a file system without locks only loses the sweep's protection.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
}

void write_file_durably(const fs::path& target, std::span<const std::uint8_t> data,
                        std::optional<mode_t> mode, PathLinks links) {
  if (!mode) {
    struct stat old {};
    // The mask drops the file type bits: 0100600 becomes 0600. When stat fails, as for a target
    // that does not exist yet, 0644 is used.
    mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  }
  replace_durably(target, *mode, links, [&](int fd, const fs::path& temporary) {
    write_all(fd, data.data(), data.size(), temporary);
  });
}

void copy_file_durably(const fs::path& source, const fs::path& target, PathLinks links) {
  const UniqueFd in = open_regular_file(source, links);
  struct stat st {};
  // Taken from the open descriptor, not the path, so the mode and the bytes come from the same
  // file.
  if (::fstat(in.get(), &st) != 0) fail(errno, "cannot stat", source);
  replace_durably(target, st.st_mode & 07777, links, [&](int out, const fs::path& temporary) {
    std::array<std::uint8_t, 1 << 16> buffer{};
    for (;;) {
      const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
      if (n == 0) return;
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(errno, "cannot read", source);
      }
      write_all(out, buffer.data(), static_cast<std::size_t>(n), temporary);
    }
  });
}

// Owning `file` by value means the descriptor is closed on every way out, a throw included. Both
// paths must lie on one file system, or the rename fails.
std::error_code commit_durably(UniqueFd file, const fs::path& temporary, const fs::path& target) {
  if (::fsync(file.get()) != 0) fail(errno, "cannot flush", temporary);
  if (const int error = file.close(); error != 0) fail(error, "cannot close", temporary);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno, "cannot replace", target);
  return sync_directory(folder_of(target));
}

std::error_code sync_directory(const fs::path& folder) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The code is built from errno before the destructor of `fd` runs, so the close cannot overwrite
  // it.
  if (!fd.valid()) return {errno, std::generic_category()};
  if (::fsync(fd.get()) != 0) return {errno, std::generic_category()};
  return {};
}

}  // namespace tolmar
