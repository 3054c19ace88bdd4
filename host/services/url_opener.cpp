#include "services/url_opener.hpp"

#include <gio/gio.h>

#include <memory>
#include <regex>
#include <stdexcept>

namespace tolmar {

bool url_allowed(const std::string& target) {
  static const std::regex allowed(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)",
                                  std::regex::ECMAScript);
  return std::regex_search(target, allowed);
}

void launch_default_for_uri(const std::string& uri) {
  GError* raw = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw)) return;
  std::unique_ptr<GError, decltype(&g_error_free)> error(raw, g_error_free);
  throw std::runtime_error("cannot open " + uri + ": " +
                           (error ? error->message : "no application for it"));
}

UrlOpener::UrlOpener(UriLauncher launcher) : launcher_(std::move(launcher)) {}

void UrlOpener::open(const std::string& target) const {
  if (!url_allowed(target))
    throw std::runtime_error("\"" + target + "\" is not an address that may be opened");
  launcher_(target);
}

}  // namespace tolmar
