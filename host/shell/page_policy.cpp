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
  nlohmann::json settings = {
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
      {"videoEmbedBase", s.video_embed_base},
      {"mediaBase", media_base},
      {"uploadBase", upload_base},
  };
  if (config.sleep_minute_ms > 0) settings["sleepMinuteMs"] = config.sleep_minute_ms;
  // dump() escapes nothing that could close a script; the text is evaluated, not parsed as HTML.
  return "window.__TOLMAR_SETTINGS__ = Object.freeze(" + settings.dump() + ");";
}

std::string content_security_policy(const Config& config, const std::string& loopback_origin) {
  const std::string api = origin_of(config.settings.content_api_base);
  // Developer and test builds also show pictures from local services over plain HTTP.
  const std::string local_images =
      config.build_kind == BuildKind::developer ? " http://127.0.0.1:*" : "";
  // The video player runs in its own frames only: a script of its service in this page could
  // read the bridge token.
  return "default-src 'self'; "
         "script-src 'self'; "
         "style-src 'self' 'unsafe-inline'; "
         "img-src 'self' blob: data: https:" +
         local_images +
         "; "
         "font-src 'self' data:; "
         // Remote audio and video play from wherever their addresses point, whichever the scheme;
         // kept files come from the loopback server.
         "media-src 'self' blob: https: http:; "
         "frame-src " +
         origin_of(config.settings.video_embed_base) +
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

bool is_embedded_player(std::string_view uri, std::string_view embed_base) {
  return !embed_base.empty() && uri.starts_with(embed_base);
}

NavigationVerdict decide_navigation(const NavigationRequest& r, std::string_view embed_base) {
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
  if (is_embedded_player(r.uri, embed_base)) return NavigationVerdict::load;
  return to_desktop ? NavigationVerdict::open_outside : NavigationVerdict::refuse;
}

}  // namespace tolmar
