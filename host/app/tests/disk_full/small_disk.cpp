// The namespace and the tmpfs, entered in main() while the process has one thread: a process
// with several cannot enter a user namespace.
#include "small_disk.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace tolmar::testing {
namespace {

// Room for a verse index of a few mebibytes with its spare, which fills in seconds.
constexpr const char* kSize = "64m";

// enter_small_disk fills one of these two: the folder on success, the reason on failure. An empty
// disk is what makes the tests skip.
fs::path disk;
std::string why_none;

// The stream buffers the text, so a refusal by the kernel shows only at the flush. The text is
// passed whole because an id map accepts a single write.
bool write_proc(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  return static_cast<bool>(out.flush());
}

void enter_small_disk() {
  // Read before unshare: in the new namespace, until the maps are written, both calls return the
  // overflow id instead of the real one.
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    why_none = std::string("no user and mount namespace: ") + std::strerror(errno);
    return;
  }
  // Without privileges, the kernel refuses gid_map until setgroups is denied, so this order
  // matters. A line such as "1000 1000 1" maps one id to itself.
  if (!write_proc("/proc/self/setgroups", "deny") ||
      !write_proc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
      !write_proc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
    why_none = "cannot map the user into the namespace";
    return;
  }
  // Mounts made here stay here.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    why_none = std::string("cannot make the mounts private: ") + std::strerror(errno);
    return;
  }
  // mkdtemp writes the chosen name over the X's, so it needs a writable string.
  std::string folder = (fs::temp_directory_path() / "tolmar-small-disk-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + kSize).c_str()) != 0) {
    why_none = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  disk = folder;
}

void leave_small_disk() {
  if (disk.empty()) return;
  ::umount2(disk.c_str(), MNT_DETACH);
  ::rmdir(disk.c_str());
}

}  // namespace

const fs::path& small_disk() { return disk; }
const std::string& no_small_disk() { return why_none; }

std::uint64_t free_bytes(const fs::path& on) {
  struct statvfs st {};
  EXPECT_EQ(::statvfs(on.c_str(), &st), 0);
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

// Writes real zeros, since a sparse file would take no room. With 60 MiB free and a room of 256
// KiB, it writes 59.75 MiB in 956 blocks of 64 KiB. The comparison keeps the unsigned subtraction
// from wrapping when less than room is free.
Filler::Filler(std::uint64_t room) : file_(disk / "filler") {
  const std::uint64_t free = free_bytes(disk);
  EXPECT_GT(free, room);
  std::ofstream filler(file_, std::ios::binary);
  const std::string block(1 << 16, '\0');
  for (std::uint64_t left = free > room ? free - room : 0; left > 0;) {
    const auto n = std::min<std::uint64_t>(left, block.size());
    filler.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  EXPECT_TRUE(filler.flush());
}

// The error_code form does not throw on a failed removal, which matters in the destructor, and a
// second call finds no file and does nothing.
void Filler::release() {
  std::error_code ignored;
  fs::remove(file_, ignored);
}

}  // namespace tolmar::testing

int main(int argc, char** argv) {
  tolmar::testing::enter_small_disk();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  tolmar::testing::leave_small_disk();
  return result;
}
