// The verse index's file while it is built ("<index>.part"): locked, so that the start-up sweep
// of another copy of the program leaves it alone, and removed on every way out but the rename
// into place.
#pragma once

#include <string>

#include "core/unique_fd.hpp"

namespace tolmar {

class PartFile {
 public:
  // Creates or opens the file and takes its lock; owned() is false when another process holds
  // it (that process builds the index). What a killed build left is emptied.
  explicit PartFile(std::string path);
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool owned() const { return owned_; }
  const std::string& path() const { return path_; }
  void rename_to(const std::string& target);

 private:
  std::string path_;
  UniqueFd fd_;  // outlives SQLite's own descriptor of the file: closing it drops no lock of its
  bool owned_ = false;
};

}  // namespace tolmar
