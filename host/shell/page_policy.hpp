// What the host tells and allows the page: the settings it hands over before any script runs,
// the content-security policy of every page it serves, and which navigations stay inside.
#pragma once

#include <string>
#include <string_view>

#include "config/config.hpp"

namespace tolmar {

inline constexpr std::string_view kAppOrigin = "app://localhost";

// `window.__TOLMAR_SETTINGS__ = {...};` for a user script at document start. `media_base` is
// where kept files are served from this run (empty when that server could not start).
std::string settings_script(const Config& config, const std::string& media_base = "");

// Scripts only from the application itself (and the embedded video player), no inline scripts,
// connections only to the bridge and the configured services (database files come through the
// host, from wherever their signed addresses point), media from any web address.
std::string content_security_policy(const Config& config);

// Only app://localhost/... stays in the main view.
bool is_internal_navigation(std::string_view uri);

// The video player's frames (YouTube embeds), the one outside page the view may load.
bool is_embedded_player(std::string_view uri);

// scheme://host[:port] of an address, or empty.
std::string origin_of(std::string_view url);

}  // namespace tolmar
