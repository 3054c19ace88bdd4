// A full disk, for real: before anything else runs, the test program enters a user and mount
// namespace of its own (no privileges needed) and mounts a small tmpfs, which the tests fill.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolmar::testing {

// The small disk's folder, or empty with the reason why there is none (a system that forbids
// unprivileged namespaces).
const std::filesystem::path& small_disk();
const std::string& no_small_disk();

std::uint64_t free_bytes(const std::filesystem::path& on);

// Takes all the room of the small disk but `room` bytes, until it goes.
class Filler {
 public:
  explicit Filler(std::uint64_t room);
  ~Filler() { release(); }
  Filler(const Filler&) = delete;
  Filler& operator=(const Filler&) = delete;
  void release();

 private:
  std::filesystem::path file_;
};

}  // namespace tolmar::testing
