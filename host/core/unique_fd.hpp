// The one owner of a file descriptor, and reading a whole regular file through it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace tolmar {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1);
  // Closes now and returns 0 or the errno of close(2), which may report a delayed write error.
  int close();

 private:
  int fd_ = -1;
};

// Whether an open may pass through symbolic links. `refused` is for a path whose links were
// resolved when it was checked: a link found there at the open was swapped in since, and the
// open fails (ELOOP) instead of following it out of the checked folders.
enum class PathLinks { allowed, refused };

// open(2) of `path` with `flags`, under the given links rule; -1 and errno on failure.
int open_path(const std::filesystem::path& path, int flags, PathLinks links, mode_t mode = 0);

// Opens `path` for reading only when it is a regular file: a FIFO, a device or a folder is
// refused at once (a FIFO with no writer would otherwise block the caller until one comes).
// Throws std::system_error naming the path.
UniqueFd open_regular_file(const std::filesystem::path& path, PathLinks links = PathLinks::allowed);

// The whole content of the regular file at `path`; throws std::system_error naming the path.
std::vector<std::uint8_t> read_regular_file(const std::filesystem::path& path,
                                            PathLinks links = PathLinks::allowed);

}  // namespace tolmar
