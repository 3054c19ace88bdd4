// Whole-file replacement that a crash or power cut cannot leave half done: the new content goes
// to a temporary file beside the target, is flushed, renamed over the target, and the folder is
// flushed too (a rename alone is atomic but not durable: the new name could point at an empty
// file after a power cut).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "core/unique_fd.hpp"

namespace tolmar {

// Every temporary file this program writes ends so: a download's "<name>.tmp" beside its
// destination, a replacement's ".<name>.XXXXXX.tmp". The start-up sweep looks for nothing else.
inline constexpr std::string_view kTemporarySuffix = ".tmp";
// The one exception: the verse index while it is built ("<database>.trigrams.part", written by
// SQLite under that name). The sweep looks for it too.
inline constexpr std::string_view kIndexPartSuffix = ".trigrams.part";

// Marks a temporary file as being written by a live process: an advisory lock that the kernel
// drops when the process ends, however it ends. The start-up sweep leaves a locked file alone, so
// a download of another session sharing the folder is never taken for a crash's leftover.
void hold_while_writing(int fd);

// Replaces `target` with `data`. `mode` defaults to the old file's mode, else 0644. On failure
// the temporary file is removed, `target` is untouched (unless only the final folder flush
// failed) and a std::system_error names the step. With `links` refused, no symbolic link may lie
// on the way to the target's folder (see PathLinks).
void write_file_durably(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                        std::optional<mode_t> mode = std::nullopt,
                        PathLinks links = PathLinks::allowed);

// Replaces `target` with the content and permission bits of the regular file `source`, streamed.
// Fails like write_file_durably; `links` applies to both paths.
void copy_file_durably(const std::filesystem::path& source, const std::filesystem::path& target,
                       PathLinks links = PathLinks::allowed);

// The last step of every replacement, also for files written piece by piece (downloads): flushes
// and closes `file` (written at `temporary`), renames it over `target`. Throws std::system_error
// naming the step, leaving the temporary file to the caller. Once renamed, answers the error of
// flushing the folder (the file is complete under its name; only the rename's durability is in
// doubt).
[[nodiscard]] std::error_code commit_durably(UniqueFd file, const std::filesystem::path& temporary,
                                             const std::filesystem::path& target);

// Flushes a folder's entries, so a rename in it is on disk.
std::error_code sync_directory(const std::filesystem::path& folder);

}  // namespace tolmar
