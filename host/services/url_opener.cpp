#include "services/url_opener.hpp"

#include <gio/gio.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "core/owned.hpp"

namespace tolmar {

bool url_allowed(const std::string& target) {
  // A control character has no place in an address; past the check it could end the address
  // early (NUL) or start another line for the program that receives it.
  for (const char c : target)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  static const std::regex allowed(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)",
                                  std::regex::ECMAScript);
  return std::regex_search(target, allowed);
}

void launch_default_for_uri(const std::string& uri) {
  ErrorSlot error;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, error.out())) return;
  throw std::runtime_error("cannot open " + uri + ": " +
                           (error ? error.message() : "no application for it"));
}

UrlOpener::UrlOpener(UriLauncher launcher) : launcher_(std::move(launcher)) {}

void UrlOpener::open(const std::string& target) const {
  if (!url_allowed(target))
    // Quoted as JSON: a control character in it is shown, not passed on (a NUL would end the text).
    throw std::runtime_error(
        nlohmann::json(target).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        " is not an address that may be opened");
  launcher_(target);
}

}  // namespace tolmar
