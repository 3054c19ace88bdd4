// The update channel's answer: one JSON manifest per target and processor (docs/updates.md).
#pragma once

#include <cstdint>
#include <string>

#include "services/semver.hpp"

namespace tolmar {

struct UpdateManifest {
  SemVer version;
  std::string version_text;  // as the manifest wrote it
  std::string date;
  std::string notes;
  std::string url;         // the package
  std::uint64_t size = 0;  // the package's length in bytes
  std::string signature;   // text of the package's .minisig file
};

// Throws naming the missing or malformed field.
UpdateManifest parse_update_manifest(const std::string& json_text);

// Throws unless `url` may carry a package: an https address, or, when `plain_http_on_loopback`
// (developer builds, whose tests serve updates on this machine), an http one to a loopback host.
void check_package_address(const std::string& url, bool plain_http_on_loopback);

// Throws unless `next` (a redirect while fetching `package_url`) stays on the package's host and
// port and passes check_package_address.
void check_package_redirect(const std::string& package_url, const std::string& next,
                            bool plain_http_on_loopback);

// Fills {{target}}, {{arch}} and {{current_version}} in an endpoint template.
std::string expand_endpoint(std::string url_template, const std::string& target,
                            const std::string& arch, const std::string& current_version);

// The processor name as uname reports it (x86_64, aarch64, …).
std::string machine_arch();

}  // namespace tolmar
