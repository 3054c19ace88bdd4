#include "core/durable_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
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

fs::path folder_of(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

void write_all(int fd, const std::uint8_t* data, std::size_t size, const fs::path& path) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, "cannot write", path);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Writes through `fill(fd, temporary)` into a fresh temporary file beside `target`, then commits
// it. `mode` is set regardless of the umask.
template <typename Fill>
void replace_durably(const fs::path& target, mode_t mode, Fill fill) {
  std::string temporary = folder_of(target) / ("." + target.filename().string() + ".XXXXXX" +
                                               std::string(kTemporarySuffix));
  UniqueFd file(
      ::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
  if (!file.valid()) fail(errno, "cannot create a temporary file beside", target);
  hold_while_writing(file.get());
  // Removes the temporary file unless the rename went through.
  struct Leftover {
    const std::string& path;
    bool armed = true;
    ~Leftover() {
      if (armed) ::unlink(path.c_str());
    }
  } leftover{temporary};

  if (::fchmod(file.get(), mode) != 0) fail(errno, "cannot set the mode of", temporary);
  fill(file.get(), fs::path(temporary));
  const std::error_code folder = commit_durably(std::move(file), temporary, target);
  leftover.armed = false;
  if (folder)
    throw std::system_error(folder, "cannot flush the folder " + folder_of(target).string());
}

}  // namespace

void hold_while_writing(int fd) {
  // Best effort: a file system without locks only loses the sweep's protection.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
}

void write_file_durably(const fs::path& target, std::span<const std::uint8_t> data,
                        std::optional<mode_t> mode) {
  if (!mode) {
    struct stat old {};
    mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  }
  replace_durably(target, *mode, [&](int fd, const fs::path& temporary) {
    write_all(fd, data.data(), data.size(), temporary);
  });
}

void copy_file_durably(const fs::path& source, const fs::path& target) {
  const UniqueFd in = open_regular_file(source);
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) fail(errno, "cannot stat", source);
  replace_durably(target, st.st_mode & 07777, [&](int out, const fs::path& temporary) {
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

std::error_code commit_durably(UniqueFd file, const fs::path& temporary, const fs::path& target) {
  if (::fsync(file.get()) != 0) fail(errno, "cannot flush", temporary);
  if (const int error = file.close(); error != 0) fail(error, "cannot close", temporary);
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno, "cannot replace", target);
  return sync_directory(folder_of(target));
}

std::error_code sync_directory(const fs::path& folder) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return {errno, std::generic_category()};
  if (::fsync(fd.get()) != 0) return {errno, std::generic_category()};
  return {};
}

}  // namespace tolmar
