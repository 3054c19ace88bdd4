// At start-up, removes the temporary files that an earlier run left behind when it was killed,
// lost power or failed to clean up: a half download, a half replaced database or program.
#pragma once

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/user_dirs.hpp"

namespace tolmar {

struct SweepPlace {
  std::filesystem::path folder;
  bool recursive = true;
  // Only names that start so (for a folder we share with other programs); empty: any.
  std::string prefix;
  // A subfolder left alone (the web view's storage, which is not ours to tidy).
  std::filesystem::path skip;
};

// A temporary file (a name ending in kTemporarySuffix or kIndexPartSuffix) is abandoned when no
// live process holds it (every writer of ours locks its temporary file while it writes) or when
// it has not changed for a day. Removes the abandoned
// ones under `place` and answers how many went; a missing folder is nothing to sweep.
std::size_t sweep_abandoned_temporaries(
    const SweepPlace& place, std::ostream& out,
    std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now());

inline constexpr std::chrono::hours kStaleTemporaryAge{24};

// The folder under Downloads where the application keeps every file it downloads or exports.
inline constexpr const char* kDownloadsTopFolder = "Aurenttolmar";

// Every place a temporary file of ours can be left: the data folder (database downloads and
// replacements), the kept files under Downloads, and the program's own folder (an update install).
void sweep_leftovers(const UserDirs& dirs, const std::filesystem::path& program, std::ostream& out);

}  // namespace tolmar
