// The path service behind the bridge: pure string work on POSIX paths, plus the standard folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/user_dirs.hpp"
#include "services/fs_service.hpp"

namespace tolmar::paths {

// Lexically normal form without a trailing "/"; "" becomes ".".
std::string normalize(const std::string& path);
// Each part appended in turn (an absolute part starts over), then normalised.
std::string join(const std::vector<std::string>& parts);
// Like join, starting from the working folder, so the result is absolute.
std::string resolve(const std::vector<std::string>& parts);
// The last component; `ext` is cut off its end when it matches. Throws when there is none.
std::string basename(const std::string& path, const std::optional<std::string>& ext);
// Everything but the last component; throws for "/" and "".
std::string dirname(const std::string& path);
// The extension without its dot; throws when the name has none.
std::string extname(const std::string& path);
bool is_absolute(const std::string& path);
// The folder a base names, absolute.
std::string resolve_directory(BaseDir base, const UserDirs& dirs);

}  // namespace tolmar::paths
