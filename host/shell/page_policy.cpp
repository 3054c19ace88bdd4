#include "shell/page_policy.hpp"

#include <nlohmann/json.hpp>

#include "services/url_opener.hpp"

namespace tolmar {

std::string origin_of(std::string_view url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const auto host_end = url.find_first_of("/?#", scheme_end + 3);
  return std::string(url.substr(0, host_end));
}

std::string settings_script(const Config& config, const std::string& media_base,
                            const std::string& upload_base) {
  const auto& s = config.settings;
  const nlohmann::json settings = {
      {"productName", config.product_name},
      {"version", config.version},
      {"identifier", config.identifier},
      {"contentApiBase", s.content_api_base},
      {"website", s.website},
      {"privacyUrl", s.privacy_url},
      {"contactEmail", s.contact_email},
      {"developerEmail", s.developer_email},
      {"developerTelegram", s.developer_telegram},
      {"developerWhatsapp", s.developer_whatsapp},
      {"mediaBase", media_base},
      {"uploadBase", upload_base},
  };
  // dump() escapes nothing that could close a script; the text is evaluated, not parsed as HTML.
  return "window.__TOLMAR_SETTINGS__ = Object.freeze(" + settings.dump() + ");";
}

std::string content_security_policy(const Config& config, const std::string& loopback_origin) {
  const std::string api = origin_of(config.settings.content_api_base);
  const std::string youtube = "https://www.youtube.com https://www.youtube-nocookie.com";
  return "default-src 'self'; "
         "script-src 'self' https://www.youtube.com https://s.ytimg.com; "
         "style-src 'self' 'unsafe-inline'; "
         "img-src 'self' blob: data: https:; "
         "font-src 'self' data:; "
         "media-src 'self' blob: https: http://127.0.0.1:*; "
         "frame-src " +
         youtube +
         "; "
         "connect-src 'self' ipc: " +
         (loopback_origin.empty() ? "" : loopback_origin + " ") + api +
         "; "
         "object-src 'none'; base-uri 'self'; form-action 'none'";
}

bool is_internal_navigation(std::string_view uri) {
  const std::string prefix = std::string(kAppOrigin) + "/";
  return uri == kAppOrigin || uri.starts_with(prefix);
}

bool is_embedded_player(std::string_view uri) {
  return uri.starts_with("https://www.youtube.com/embed/") ||
         uri.starts_with("https://www.youtube-nocookie.com/embed/");
}

NavigationVerdict decide_navigation(const NavigationRequest& r) {
  const bool inside = is_internal_navigation(r.uri);
  const bool to_desktop = r.user_gesture && url_allowed(std::string(r.uri));
  switch (r.stage) {
    case NavigationStage::response:
      return r.main_frame && !inside ? NavigationVerdict::refuse : NavigationVerdict::load;
    case NavigationStage::new_window:
      return to_desktop ? NavigationVerdict::open_outside : NavigationVerdict::refuse;
    case NavigationStage::navigation:
      break;
  }
  if (inside) return NavigationVerdict::load;
  // A clicked link leaves for the desktop even when it names a player (the player itself opens
  // its links in new windows).
  if (r.link_click && to_desktop) return NavigationVerdict::open_outside;
  if (is_embedded_player(r.uri)) return NavigationVerdict::load;
  return to_desktop ? NavigationVerdict::open_outside : NavigationVerdict::refuse;
}

}  // namespace tolmar
