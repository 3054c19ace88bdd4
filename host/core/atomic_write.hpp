// Whole-file replacement that a crash or power cut cannot leave half done.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace tolmar {

// Writes `data` to a temporary file beside `target`, flushes it, renames it over `target` and
// flushes the folder. On failure the temporary file is removed, `target` is untouched and a
// std::system_error names the step. `mode` defaults to the old file's mode, else 0644.
void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                           std::optional<mode_t> mode = std::nullopt);

}  // namespace tolmar
