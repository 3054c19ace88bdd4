// Which web addresses the program fetches from: databases, audio and update packages. Databases
// and audio carry no signature, so in a release build https alone keeps anyone on the path from
// swapping them; a developer build also takes plain http to this machine, where its tests run
// their services.
#pragma once

#include <string>

#include "config/config.hpp"

namespace tolmar {

struct WebAddress {
  std::string scheme, host, port;  // the port is the scheme's default when the address has none
};

// As libcurl reads the address it connects to; throws when it is not an address.
WebAddress parse_web_address(const std::string& url);

// localhost, an address of 127.0.0.0/8 or [::1].
bool is_loopback_host(const std::string& host);

// Empty when a build of `kind` may fetch `url`; otherwise why not.
std::string fetch_refusal(const std::string& url, BuildKind kind);

}  // namespace tolmar
