/*
 * Decodes one percent-encoded piece through GLib, passing both ends because a string_view need not
 * be null-terminated.
 */
#include "core/uri_unescape.hpp"

#include "core/owned.hpp"

namespace tolmar {

std::optional<std::string> uri_unescape(std::string_view escaped) {
  const GCharPtr decoded(
      g_uri_unescape_segment(escaped.data(), escaped.data() + escaped.size(), nullptr));
  if (!decoded) return std::nullopt;
  return std::string(decoded.get());
}

}  // namespace tolmar
