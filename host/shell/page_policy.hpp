// What the host tells and allows the page: the settings it hands over before any script runs,
// the content-security policy of every page it serves, and which navigations stay inside.
#pragma once

#include <string>
#include <string_view>

#include "config/config.hpp"

namespace tolmar {

inline constexpr std::string_view kAppOrigin = "app://localhost";

// `window.__TOLMAR_SETTINGS__ = {...};` for a user script at document start. `media_base` is
// where kept files are served from this run and `upload_base` where byte uploads go (both empty
// when the loopback server could not start).
std::string settings_script(const Config& config, const std::string& media_base = "",
                            const std::string& upload_base = "");

// Scripts only from the application itself, no inline scripts, the video player's embed
// addresses in frames only, connections only to the bridge (`loopback_origin`: its upload
// address, when it runs) and the configured services (database files come through the host, from
// wherever their signed addresses point), media from any web address, pictures from any HTTPS
// address (and from 127.0.0.1 in developer builds, for local services).
std::string content_security_policy(const Config& config, const std::string& loopback_origin = "");

// Only app://localhost/... stays in the main view.
bool is_internal_navigation(std::string_view uri);

// The video player's frames (addresses under the configured embed address), the one outside page
// the view may load.
bool is_embedded_player(std::string_view uri, std::string_view embed_base);

// Where WebKit asks: a navigation in some frame (which one it does not say), a new window, or the
// response that would replace a document.
enum class NavigationStage { navigation, new_window, response };

struct NavigationRequest {
  std::string_view uri;
  NavigationStage stage = NavigationStage::navigation;
  bool user_gesture = false;  // the user clicked or typed: not a script on its own
  bool link_click = false;
  bool main_frame = false;  // response stage: the main view's own document
};

enum class NavigationVerdict { load, refuse, open_outside };

// The main view stays on app://localhost. The video player's embed addresses load in sub-frames
// only: at the navigation stage the frame is unknown, so the response stage refuses them (and
// everything else outside) in the main frame. A user's click on a web, mail or telephone
// address goes to the desktop instead; a script's navigation elsewhere goes nowhere.
NavigationVerdict decide_navigation(const NavigationRequest& request, std::string_view embed_base);

// scheme://host[:port] of an address, or empty.
std::string origin_of(std::string_view url);

}  // namespace tolmar
