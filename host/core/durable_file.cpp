#include "core/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>

namespace fs = std::filesystem;

namespace tolmar {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  std::error_code close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : last_error();
  }

 private:
  int fd_;
};

fs::path temporary_beside(const fs::path& target) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(rng() % 1000000000) + ".part");
}

std::error_code write_all(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

// Writes through `fill` into a fresh temporary beside `target`, then renames it into place.
// `mode` (a copy's permission bits) is set regardless of the umask.
template <typename Fill>
std::error_code replace_durably(const fs::path& target, mode_t mode, Fill fill) {
  const fs::path tmp = temporary_beside(target);
  Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.get() < 0) return last_error();
  std::error_code ec = fill(fd.get());
  if (!ec && ::fchmod(fd.get(), mode) != 0) ec = last_error();
  if (!ec && ::fsync(fd.get()) != 0) ec = last_error();
  if (const auto close_ec = fd.close(); !ec) ec = close_ec;
  if (!ec && ::rename(tmp.c_str(), target.c_str()) != 0) ec = last_error();
  if (ec) {
    ::unlink(tmp.c_str());
    return ec;
  }
  return sync_directory(target.parent_path().empty() ? fs::path(".") : target.parent_path());
}

}  // namespace

std::error_code sync_directory(const fs::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return last_error();
  if (::fsync(fd.get()) != 0) return last_error();
  return {};
}

std::error_code copy_file_durably(const fs::path& source, const fs::path& target) {
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return last_error();
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return last_error();
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  return replace_durably(target, st.st_mode & 07777, [&](int out) -> std::error_code {
    std::array<unsigned char, 1 << 16> buffer{};
    for (;;) {
      const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
      if (n == 0) return {};
      if (n < 0) {
        if (errno == EINTR) continue;
        return last_error();
      }
      if (auto ec = write_all(out, buffer.data(), static_cast<std::size_t>(n))) return ec;
    }
  });
}

}  // namespace tolmar
