#include "core/unique_fd.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tolmar {
namespace {

[[noreturn]] void fail(int error, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

}  // namespace

void UniqueFd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int UniqueFd::close() {
  const int fd = std::exchange(fd_, -1);
  return ::close(fd) == 0 ? 0 : errno;
}

int open_path(const std::filesystem::path& path, int flags, PathLinks links, mode_t mode) {
  if (links == PathLinks::allowed) return ::open(path.c_str(), flags, mode);
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
  how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  long fd = -1;
  // EAGAIN: a rename raced the walk; another try sees the folders as they are now.
  for (int tries = 0; tries < 8; ++tries) {
    fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != EAGAIN) break;
  }
  return static_cast<int>(fd);
}

UniqueFd open_regular_file(const std::filesystem::path& path, PathLinks links) {
  // O_NONBLOCK so that opening a FIFO returns instead of waiting for a writer.
  UniqueFd fd(open_path(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, links));
  if (!fd.valid()) fail(errno, "cannot open", path);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) fail(errno, "cannot stat", path);
  if (S_ISDIR(st.st_mode)) fail(EISDIR, "cannot read", path);
  if (!S_ISREG(st.st_mode)) fail(EINVAL, "not a regular file:", path);
  // Reads of a regular file never block on O_NONBLOCK; cleared anyway, so it reads like any file.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::vector<std::uint8_t> read_regular_file(const std::filesystem::path& path, PathLinks links) {
  const UniqueFd fd = open_regular_file(path, links);
  struct stat st {};
  std::vector<std::uint8_t> data;
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0)
    data.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) return data;
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, "cannot read", path);
    }
    data.insert(data.end(), buffer, buffer + n);
  }
}

}  // namespace tolmar
