/*
 * Holds a file under an exclusive, non-blocking flock while it is built; the destructor removes it
 * unless rename_to has moved it or the lock was not obtained.
 */
#include "services/index_part_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace tolmar {

PartFile::PartFile(std::string path) : path_(std::move(path)) {
  fd_.reset(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!fd_.valid()) throw std::runtime_error("unable to create " + path_);
  int rc;
  while ((rc = ::flock(fd_.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    fd_.reset(-1);
    return;  // another process builds it
  }
  owned_ = true;
  if (::ftruncate(fd_.get(), 0) != 0) throw std::runtime_error("unable to empty " + path_);
}

PartFile::~PartFile() {
  // Without the lock the file is someone else's and must stay. Otherwise it is removed before fd_
  // closes, so still under the lock.
  if (!owned_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void PartFile::rename_to(const std::string& target) {
  std::filesystem::rename(path_, target);
  owned_ = false;
}

}  // namespace tolmar
