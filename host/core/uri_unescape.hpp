// Percent-decoding of one piece of an address (a path segment, a header value), by GLib.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolmar {

// The decoded text; nothing for a broken escape ("%2", "%g0") or a NUL, escaped or not.
std::optional<std::string> uri_unescape(std::string_view escaped);

}  // namespace tolmar
