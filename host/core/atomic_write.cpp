#include "core/atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tolmar {
namespace {

// Owns a descriptor. release_close sets it to -1 so that the destructor does not close the number
// again, which might by then belong to another file.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now so a failing close (some file systems report write errors there) is seen.
  int release_close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Takes the cause from errno, so it must directly follow the failing call.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Removes the temporary file unless the rename went through.
struct TempGuard {
  std::string path;
  bool armed = true;
  ~TempGuard() {
    if (armed) ::unlink(path.c_str());
  }
};

}  // namespace

void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                           std::optional<mode_t> mode) {
  // A bare name such as a.json has an empty parent, which could not be opened for the flush at the
  // end.
  const auto folder =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  if (!mode) {
    struct stat old {};
    mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  }

  // For /d/a.json this is /d/.a.json.XXXXXX; mkstemp overwrites the X's in place, so temp then
  // holds the real name. Sharing the folder keeps the rename within one file system.
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  Fd file(::mkstemp(temp.data()));
  if (file.get() < 0) fail("cannot create a temporary file beside", target);
  TempGuard guard{temp};

  if (::fchmod(file.get(), *mode) != 0) fail("cannot set the mode of", temp);
  std::size_t done = 0;
  while (done < data.size()) {
    // A write may take only part of the data, so each pass resumes at done.
    const ssize_t n = ::write(file.get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", temp);
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a power cut could leave the target's name
  // on incomplete content.
  if (::fsync(file.get()) != 0) fail("cannot flush", temp);
  if (file.release_close() != 0) fail("cannot close", temp);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail("cannot replace", target);
  guard.armed = false;

  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) fail("cannot flush the folder", folder);
}

}  // namespace tolmar
