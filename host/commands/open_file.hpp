// Opens a kept file in the desktop's default application.
#pragma once

#include <string>

#include "core/command_outcome.hpp"

namespace tolmar {

// Starts `opener` (looked up on PATH) with `path` as its single argument, without a shell. The
// caller confines `path` to kept files: the opener would hand any address (file:, smb:, a
// custom scheme) to whatever program claims it.
// Answers null once it has started, or the system's error text when it cannot start. The child
// is reaped by a watch on the default GLib main context, so it never lingers as a zombie.
CommandOutcome open_file(const std::string& path, const std::string& opener = "xdg-open");

}  // namespace tolmar
