/*
 * Judges an address by the parts libcurl's URL parser finds in it, never by searching its text, so
 * the rule sees the host a transfer would connect to. fetch_refusal turns a parse failure into a
 * refusal text of its own, so its callers need no handler for a malformed address.
 */
#include "config/fetch_rule.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <stdexcept>

#include "core/owned.hpp"

namespace tolmar {

WebAddress parse_web_address(const std::string& url) {
  const Owned<CURLU, curl_url_cleanup> handle(curl_url());
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    throw std::runtime_error("\"" + url + "\" is not an address");
  auto part = [&](CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK) return std::string();
    const Owned<char, curl_free> owned(text);
    return std::string(owned.get());
  };
  // A part the address lacks comes back empty, except the port: https without one gives "443".
  return {part(CURLUPART_SCHEME), part(CURLUPART_HOST), part(CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

bool is_loopback_host(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // An address, not a name that starts like one (127.0.0.1.example.org).
  in_addr ip{};
  return ::inet_pton(AF_INET, host.c_str(), &ip) == 1 && (ntohl(ip.s_addr) >> 24) == 127;
}

std::string fetch_refusal(const std::string& url, BuildKind kind) {
  WebAddress address;
  try {
    address = parse_web_address(url);
  } catch (const std::exception& e) {
    return e.what();
  }
  if (address.scheme == "https") return {};
  if (kind == BuildKind::developer && address.scheme == "http" && is_loopback_host(address.host))
    return {};
  return "the address " + url + " is refused: only https addresses are downloaded" +
         (kind == BuildKind::developer ? " (and plain http to this machine)" : "");
}

}  // namespace tolmar
