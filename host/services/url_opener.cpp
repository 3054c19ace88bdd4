#include "services/url_opener.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string_view>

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

namespace {

// A field's name as a client reads it: percent escapes decoded, case folded, so `%61ttach` and
// `ATTACH` are both `attach`.
std::string field_name(std::string_view field) {
  const std::string_view name = field.substr(0, field.find('='));
  std::string decoded;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() &&
        std::isxdigit(static_cast<unsigned char>(name[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
      decoded += static_cast<char>(std::stoi(std::string(name.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      decoded += name[i];
    }
  }
  std::ranges::transform(decoded, decoded.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return decoded;
}

// `head` followed by the fields of `fields` (split at `separator`) whose names are in `kept`.
template <std::size_t N>
std::string with_fields(std::string head, std::string_view fields, char separator, char lead,
                        const std::array<std::string_view, N>& kept) {
  bool first = true;
  while (!fields.empty()) {
    const std::size_t end = std::min(fields.find(separator), fields.size());
    const std::string_view field = fields.substr(0, end);
    fields.remove_prefix(std::min(end + 1, fields.size()));
    if (field.empty() || std::ranges::find(kept, field_name(field)) == kept.end()) continue;
    head += first ? lead : separator;
    head += field;
    first = false;
  }
  return head;
}

}  // namespace

std::string launchable_address(const std::string& target) {
  const std::string_view whole = target;
  // Neither scheme has a use for a fragment.
  const std::string_view address = whole.substr(0, whole.find('#'));
  if (address.starts_with("mailto:")) {
    static constexpr std::array<std::string_view, 4> fields{"to", "subject", "body", "cc"};
    const std::size_t query = std::min(address.find('?'), address.size());
    return with_fields(std::string(address.substr(0, query)),
                       address.substr(std::min(query + 1, address.size())), '&', '?', fields);
  }
  if (address.starts_with("tel:")) {
    static constexpr std::array<std::string_view, 3> parameters{"ext", "isub", "phone-context"};
    const std::string_view number = address.substr(0, address.find('?'));
    const std::size_t rest = std::min(number.find(';'), number.size());
    return with_fields(std::string(number.substr(0, rest)),
                       number.substr(std::min(rest + 1, number.size())), ';', ';', parameters);
  }
  return target;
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
  launcher_(launchable_address(target));
}

}  // namespace tolmar
