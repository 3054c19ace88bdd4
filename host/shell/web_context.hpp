// The web context every view of the application shares: where its storage lives, the sandbox,
// the cache model.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "config/config.hpp"
#include "core/owned.hpp"
#include "core/user_dirs.hpp"

namespace tolmar {

// Local storage and caches persist under the per-user folders; without them (no home folder)
// nothing is kept.
GObjectPtr<WebKitWebContext> make_web_context(const Config& config,
                                              const std::optional<UserDirs>& dirs);

}  // namespace tolmar
