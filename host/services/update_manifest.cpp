/*
 * Turns the update channel's JSON text into a checked UpdateManifest and holds the address rules
 * for fetching its package. Parsing stops at the first bad field by throwing, so a caller gets a
 * whole manifest or none. It neither applies the package address rules nor verifies the signature;
 * those are separate steps for the caller. The remaining helpers build the endpoint address and
 * keep no state.
 */
#include "services/update_manifest.hpp"

#include <sys/utsname.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "config/fetch_rule.hpp"
#include "core/owned.hpp"
#include "services/minisign.hpp"

namespace tolmar {
namespace {

// Names are tried in order and the first non-null one wins, even if its text is empty. A value of
// another type throws even for an optional field, without trying the next name.
std::string text_field(const nlohmann::json& doc, std::initializer_list<const char*> names,
                       bool required) {
  for (const char* name : names) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) continue;
    if (!it->is_string())
      throw std::runtime_error(std::string("update manifest: \"") + name + "\" is not a text");
    return it->get<std::string>();
  }
  if (required)
    throw std::runtime_error(std::string("update manifest: \"") + *names.begin() + "\" is missing");
  return {};
}

std::uint64_t size_field(const nlohmann::json& doc) {
  const auto it = doc.find("size");
  if (it == doc.end() || it->is_null())
    throw std::runtime_error("update manifest: \"size\" is missing");
  // The JSON parser stores non-negative integers as unsigned, so -5, 12.0 and "12" are refused
  // here, as is 0.
  if (!it->is_number_unsigned() || it->get<std::uint64_t>() == 0)
    throw std::runtime_error("update manifest: \"size\" is not a length in bytes");
  return it->get<std::uint64_t>();
}

}  // namespace

void check_package_address(const std::string& url, bool plain_http_on_loopback) {
  const auto kind = plain_http_on_loopback ? BuildKind::developer : BuildKind::release;
  if (!fetch_refusal(url, kind).empty())
    throw std::runtime_error("the package address " + url + " is not https");
}

void check_package_redirect(const std::string& package_url, const std::string& next,
                            bool plain_http_on_loopback) {
  const auto from = parse_web_address(package_url);
  const auto to = parse_web_address(next);
  // Host and port must both match before the new address itself is judged.
  if (to.host != from.host || to.port != from.port)
    throw std::runtime_error("the package address " + package_url + " redirects off its host, to " +
                             next);
  check_package_address(next, plain_http_on_loopback);
}

UpdateManifest parse_update_manifest(const std::string& json_text) {
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches.
  const auto doc = nlohmann::json::parse(json_text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    throw std::runtime_error("update manifest is not a JSON object");

  UpdateManifest m;
  m.version_text = text_field(doc, {"version"}, true);
  auto version = SemVer::parse(m.version_text);
  if (!version)
    throw std::runtime_error("update manifest: \"" + m.version_text + "\" is not a version");
  m.version = *version;
  m.date = text_field(doc, {"date", "pub_date"}, false);
  m.notes = text_field(doc, {"notes", "body"}, false);
  m.url = text_field(doc, {"url"}, true);
  // Matches only at position 0 and in lower case. Plain http passes here; check_package_address is
  // stricter.
  if (m.url.rfind("https://", 0) != 0 && m.url.rfind("http://", 0) != 0)
    throw std::runtime_error("update manifest: \"url\" is not an http(s) address");
  m.size = size_field(doc);
  m.signature = text_field(doc, {"signature"}, true);
  // Either the .minisig text itself or its Base64.
  if (m.signature.rfind("untrusted comment:", 0) != 0) {
    try {
      m.signature = minisign::base64_decode(m.signature);
    } catch (const std::exception&) {
      throw std::runtime_error("update manifest: \"signature\" is not a minisign signature");
    }
  }
  return m;
}

std::string expand_endpoint(std::string url, const std::string& target, const std::string& arch,
                            const std::string& current_version) {
  const std::pair<std::string, std::string> fills[] = {
      {"{{target}}", target}, {"{{arch}}", arch}, {"{{current_version}}", current_version}};
  for (const auto& [key, value] : fills) {
    // The search resumes after the inserted value, so a value containing its own key cannot loop
    // forever.
    for (auto at = url.find(key); at != std::string::npos; at = url.find(key, at + value.size()))
      url.replace(at, key.size(), value);
  }
  return url;
}

std::string machine_arch() {
  struct utsname name {};
  if (::uname(&name) != 0) return "unknown";
  return name.machine;
}

}  // namespace tolmar
